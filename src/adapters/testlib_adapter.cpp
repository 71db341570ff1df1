// checker-testlib [--testset X] [--group X] INPUT OUTPUT ANSWER [RESULT_FILE [-appes]], with the
// exit statuses of testlib-style judges: 0 ok, 1 wrong answer, 2 presentation error (the
// contestant's output holds no number that can be read), 3 fail (the judging system's side
// failed). The outcome and message go to standard error as one line, or, with a result file, into
// that file (as XML with -appes or -APPES). OUTPUT is the contestant's; the jury's ANSWER is not
// needed and not opened, and the --testset and --group pairs, wherever they stand, change nothing.

#include <string_view>

#include "adapters/judging.h"
#include "adapters/xml_text.h"
#include "checker/verdict.h"
#include "platform/os_process.h"
#include "process/arguments.h"
#include "process/exit_sequence.h"
#include "process/process_entry.h"
#include "process/run_errors.h"
#include "textio/text_file.h"
#include "textio/text_writing.h"

namespace {
struct Outcome {
  std::uint8_t status;
  std::string_view word;        // how standard error or the plain result file starts
  std::string_view xmlOutcome;  // the outcome attribute of the XML result file
};
constexpr Outcome kOk = {0, "ok", "accepted"};
constexpr Outcome kWrongAnswer = {1, "wrong answer", "wrong-answer"};
constexpr Outcome kPresentationError = {2, "wrong output format", "presentation-error"};
constexpr Outcome kFail = {3, "FAIL", "fail"};

// An overflowing number is still a number, and a wrong one.
constexpr std::uint32_t kFloatingOverflow = 205;

constexpr std::string_view kResultFileStep = "the result file could not be written";

// The arguments that are left once the --testset and --group pairs are taken out.
struct CallForm {
  std::int32_t count = 0;
  std::int32_t positions[5] = {};  // INPUT OUTPUT ANSWER RESULT_FILE -appes; more are ignored
};
CallForm call;

bool Is(std::int32_t index, std::string_view text) {
  return std::string_view(ArgumentList.entries[index]) == text;
}

void ReadCallForm() {
  for (std::int32_t index = 1; index < ArgumentList.count; ++index) {
    if (Is(index, "--testset") || Is(index, "--group")) {
      ++index;  // and its value
    } else if (call.count < 5) {
      call.positions[call.count++] = index;
    }
  }
}

std::string_view Positional(std::int32_t place) {
  return JudgedFileName(call.positions[place]);
}

bool HasResultFile() {
  return call.count >= 4;
}

bool ResultFileIsXml() {
  return call.count >= 5 && (Is(call.positions[4], "-appes") || Is(call.positions[4], "-APPES"));
}

ShortText OutcomeLine(const Outcome& outcome, const ShortText& message) {
  ShortText line = MakeShortText(outcome.word);
  AppendText(line, " ");
  AppendText(line, View(message));
  return line;
}

void WriteResultFile(const Outcome& outcome, const ShortText& message) {
  BeginProtocolStep(kResultFileStep);
  TextFile result;
  AssignText(result, Positional(3));
  OpenWithMode(result, ModeOutput);
  CheckIo();
  if (ResultFileIsXml()) {
    WriteText(
        0, result,
        MakeShortText("<?xml version=\"1.0\" encoding=\"windows-1251\"?><result outcome = \""));
    WriteText(0, result, MakeShortText(outcome.xmlOutcome));
    WriteText(0, result, MakeShortText("\">"));
    WriteXmlEscaped(result, message);
    WriteText(0, result, MakeShortText("</result>\n"));
  } else {
    WriteText(0, result, OutcomeLine(outcome, message));
  }
  WriteOutBuffer(result);
  CheckIo();
  CloseText(result);
  CheckIo();
}

[[noreturn]] void Finish(const Outcome& outcome, const ShortText& message) {
  if (HasResultFile()) {
    WriteResultFile(outcome, message);
    BeginProtocolStep("the message could not be written");
    WriteProtocolLine(ErrorOutput, "See file to check exit message");
  } else {
    BeginProtocolStep("the message could not be written");
    WriteProtocolLine(ErrorOutput, View(OutcomeLine(outcome, message)));
  }
  CheckIo();
  EndRun(outcome.status);
}

void AnswerFailed(std::uint32_t errorNumber) {
  if (errorNumber == kFloatingOverflow) {
    Finish(kWrongAnswer, ReasonText("the answer is beyond the range of a double", errorNumber));
  }
  Finish(kPresentationError, ReasonText("the answer could not be read", errorNumber));
}

// The failure goes where the outcome would have gone, unless writing there is what failed.
void JudgeFailed(std::string_view what, std::uint32_t errorNumber) {
  const ShortText reason = ReasonText(what, errorNumber);
  if (HasResultFile() && what != kResultFileStep) {
    WriteResultFile(kFail, reason);
    WriteLineQuietly(ErrorOutput, "See file to check exit message");
  } else {
    WriteLineQuietly(ErrorOutput, View(OutcomeLine(kFail, reason)));
  }
  EndRun(kFail.status);
}

const JudgeProtocol testlibProtocol = {AnswerFailed, JudgeFailed};

[[noreturn]] void RunTestlibAdapter() {
  StartAdapter(testlibProtocol);
  ReadCallForm();
  RequireArguments(call.count, 3,
                   " [--testset X] [--group X] INPUT OUTPUT ANSWER [RESULT_FILE [-appes]]",
                   kFail.status);
  // A result file whose name cannot be taken whole is refused before anything is judged, and
  // the failure then goes to standard error alone.
  if (HasResultFile()) FileNameArgument(call.positions[3]);
  if (IoStatus != 0) {
    BeginProtocolStep(kResultFileStep);
    CheckIo();
  }
  const bool correct = JudgeSubmission(Positional(0), Positional(1));
  Finish(correct ? kOk : kWrongAnswer, VerdictText(correct));
}
}  // namespace

int main(int argumentCount, char** arguments) {
  RecordProcessArguments(argumentCount, arguments);
  ProcessEntry(RunTestlibAdapter);
}
