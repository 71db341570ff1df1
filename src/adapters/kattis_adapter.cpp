// checker-kattis INPUT ANSWER FEEDBACK_DIR [FLAGS...] < CONTESTANT_OUTPUT, as an output validator
// of Kattis and DOMjudge: exit status 42 for a correct answer and 43 for a wrong one, with the
// checker's verdict line in FEEDBACK_DIR/judgemessage.txt. A failure of the judging system's side
// (the task file, the feedback directory, standard input, a refused write) exits with 1, the
// judge error, and says why in the judge message, or on standard error when that cannot be
// written. The jury's answer is not needed and not opened; the validator flags change nothing.

#include <cstring>
#include <string_view>

#include "adapters/judging.h"
#include "checker/verdict.h"
#include "platform/os_process.h"
#include "process/arguments.h"
#include "process/exit_sequence.h"
#include "process/process_entry.h"
#include "process/run_errors.h"
#include "textio/text_file.h"
#include "textio/text_writing.h"

namespace {
constexpr std::uint8_t kAccepted = 42;
constexpr std::uint8_t kWrongAnswer = 43;
constexpr std::uint8_t kJudgeError = 1;

constexpr std::string_view kJudgeMessageName = "judgemessage.txt";
constexpr std::string_view kJudgeMessageStep = "the judge message could not be written";

TextFile judgeMessage;
bool judgeMessageNamed = false;
ShortText reportedReason;  // the judging system's failure that the judge message was to report

// The judge message's path: the feedback directory with or without its trailing separator. A
// name that would have to be cut to 255 bytes would name another file, and is refused.
bool NameJudgeMessage() {
  const char* directory = ArgumentList.entries[3];
  const std::size_t length = std::strlen(directory);
  if (length == 0) return false;
  const char last = directory[length - 1];
  const bool separated = last == '/' || last == '\\';
  if (length + (separated ? 0 : 1) + kJudgeMessageName.size() > ShortText::kCapacity) return false;
  ShortText name = MakeShortText(directory);
  if (!separated) AppendByte(name, '/');
  AppendText(name, kJudgeMessageName);
  AssignText(judgeMessage, View(name));
  judgeMessageNamed = true;
  return true;
}

[[noreturn]] void WriteJudgeMessage(std::string_view text, std::uint8_t status) {
  BeginProtocolStep(kJudgeMessageStep);
  OpenWithMode(judgeMessage, ModeOutput);
  CheckIo();
  WriteProtocolLine(judgeMessage, text);
  CheckIo();
  CloseText(judgeMessage);
  CheckIo();
  EndRun(status);
}

void AnswerFailed(std::uint32_t errorNumber) {
  WriteJudgeMessage(View(ReasonText("the answer is not a number that can be judged", errorNumber)),
                    kWrongAnswer);
}

// The reason goes into the judge message unless that is what failed; then it goes to standard
// error, after the reason of the failure that was being reported, if there was one.
void JudgeFailed(std::string_view what, std::uint32_t errorNumber) {
  const ShortText reason = ReasonText(what, errorNumber);
  if (what != kJudgeMessageStep) {
    reportedReason = reason;
    if (judgeMessageNamed) WriteJudgeMessage(View(reason), kJudgeError);
  } else if (reportedReason.length != 0) {
    WriteLineQuietly(ErrorOutput, View(reportedReason));
  }
  WriteLineQuietly(ErrorOutput, View(reason));
  EndRun(kJudgeError);
}

const JudgeProtocol kattisProtocol = {AnswerFailed, JudgeFailed};

[[noreturn]] void RunKattisAdapter() {
  StartAdapter(kattisProtocol);
  RequireArguments(ArgumentCount(), 3, " INPUT ANSWER FEEDBACK_DIR [FLAGS...] < CONTESTANT_OUTPUT",
                   kJudgeError);
  if (!NameJudgeMessage()) {
    WriteLineQuietly(ErrorOutput, "the feedback directory is not given or its name is too long");
    EndRun(kJudgeError);
  }
  const bool correct = JudgeSubmission(JudgedFileName(1), {});
  WriteJudgeMessage(View(VerdictText(correct)), correct ? kAccepted : kWrongAnswer);
}
}  // namespace

int main(int argumentCount, char** arguments) {
  RecordProcessArguments(argumentCount, arguments);
  ProcessEntry(RunKattisAdapter);
}
