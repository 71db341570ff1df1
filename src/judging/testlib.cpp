// testlib-style judges: [--testset X] [--group X] INPUT OUTPUT ANSWER [RESULT_FILE [-appes]].
// Exit status 0 ok, 1 wrong answer, 2 presentation error (the contestant's output holds no number
// that can be read), 3 fail (the judging system's side failed). The bytes are testlib's own: the
// outcome and message go to standard error as one line; with a result file the message alone goes
// there, or with -appes or -APPES the message in testlib's XML frame, and standard error gets an
// empty line and the pointer to the file. Every line ends as testlib's text-mode writes end it.
// OUTPUT is the contestant's; the jury's ANSWER is not needed and not opened, and the --testset
// and --group pairs, wherever they stand, change nothing.

#include <string_view>

#include "checker/verdict.h"
#include "judging/judging_system.h"
#include "process/arguments.h"
#include "process/run_errors.h"
#include "textio/text_file.h"
#include "textio/text_lines.h"
#include "textio/text_writing.h"
#include "textio/xml_text.h"

namespace {
constexpr std::string_view kResultFileStep = "the result file could not be written";
// What standard error tells, after an empty line, when the outcome is in the result file.
constexpr std::string_view kSeeFile = "See file to check exit message";

// The arguments that are left once the --testset and --group pairs are taken out.
struct TestlibCall {
  std::int32_t count = 0;
  std::int32_t positions[5] = {};  // INPUT OUTPUT ANSWER RESULT_FILE -appes; more are ignored
};
TestlibCall call;

bool Is(std::int32_t index, std::string_view text) {
  return std::string_view(ArgumentList.entries[index]) == text;
}

CallForm TestlibCallForm() {
  for (std::int32_t index = 1; index < ArgumentList.count; ++index) {
    if (Is(index, "--testset") || Is(index, "--group")) {
      ++index;  // and its value
    } else if (call.count < 5) {
      call.positions[call.count++] = index;
    }
  }
  return {call.count, call.positions[0], call.positions[1]};
}

bool HasResultFile() {
  return call.count >= 4;
}

bool ResultFileIsXml() {
  return call.count >= 5 && (Is(call.positions[4], "-appes") || Is(call.positions[4], "-APPES"));
}

// A result file whose name cannot be taken whole is refused before anything is judged, and the
// failure then goes to standard error alone.
void CheckResultFileName() {
  if (HasResultFile()) FileNameArgument(call.positions[3]);
  if (IoStatus != 0) {
    BeginProtocolStep(kResultFileStep);
    CheckIo();
  }
}

void WriteResultFile(const OutcomeWords& words, const ShortText& message) {
  BeginProtocolStep(kResultFileStep);
  TextFile result;
  AssignText(result, JudgedFileName(call.positions[3]));
  OpenWithMode(result, ModeOutput);
  CheckIo();
  if (ResultFileIsXml()) {
    WriteText(
        0, result,
        MakeShortText("<?xml version=\"1.0\" encoding=\"windows-1251\"?><result outcome = \""));
    WriteText(0, result, MakeShortText(words.xmlOutcome));
    WriteText(0, result, MakeShortText("\">"));
    WriteXmlEscaped(result, View(message), XmlCharacters::kSingleByte);
    WriteText(0, result, MakeShortText("</result>"));
    WriteText(0, result, MakeShortText(LineEndText(LineEnd::kTextMode)));
  } else {
    WriteText(0, result, message);
  }
  WriteOutBuffer(result);
  CheckIo();
  CloseText(result);
  CheckIo();
}

// With a result file the outcome goes there, and standard error points to it; a failure of the
// result file itself goes to standard error alone.
void WriteTestlibOutcome(const OutcomeWords& words, Outcome outcome, const ShortText& message) {
  const bool resultFileFailed = outcome == Outcome::kJudgeFault && FailedStep() == kResultFileStep;
  if (!HasResultFile() || resultFileFailed) {
    WriteOnStreams(words, outcome, message);
    return;
  }
  WriteResultFile(words, message);
  if (outcome == Outcome::kJudgeFault) {
    WriteLineQuietly(ErrorOutput, "", LineEnd::kTextMode);
    WriteLineQuietly(ErrorOutput, kSeeFile, LineEnd::kTextMode);
    return;
  }
  BeginProtocolStep("the message could not be written");
  WriteProtocolLine(ErrorOutput, "", LineEnd::kTextMode);
  CheckIo();
  WriteProtocolLine(ErrorOutput, kSeeFile, LineEnd::kTextMode);
  CheckIo();
}
}  // namespace

const JudgingSystem kTestlib = {
    .program = "checker-testlib",
    .usage = " [--testset X] [--group X] INPUT OUTPUT ANSWER [RESULT_FILE [-appes]]",
    .readCallForm = TestlibCallForm,
    .lineEnd = LineEnd::kTextMode,
    .prepare = CheckResultFileName,
    .correct = {.status = 0, .word = "ok", .xmlOutcome = "accepted"},
    .wrong = {.status = 1, .word = "wrong answer", .xmlOutcome = "wrong-answer"},
    .noNumber = {.status = 2, .word = "wrong output format", .xmlOutcome = "presentation-error"},
    .judgeFault = {.status = 3, .word = "FAIL", .xmlOutcome = "fail"},
    .noNumberReason = "the answer could not be read",
    .overflowReason = "the answer is beyond the range of a double",
    .verdictMessage = VerdictText,
    .writeOutcome = WriteTestlibOutcome,
};
