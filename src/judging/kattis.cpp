// Kattis and DOMjudge, as an output validator: INPUT ANSWER FEEDBACK_DIR [FLAGS...] <
// CONTESTANT_OUTPUT. Exit status 42 for a correct answer and 43 for a wrong one, with the
// checker's verdict line in FEEDBACK_DIR/judgemessage.txt. A failure of the judging system's side
// (the task file, the feedback directory, standard input, a refused write) exits with 1, the
// judge error, and says why in the judge message, or on standard error when that cannot be
// written. The jury's answer is not needed and not opened; the validator flags change nothing.

#include <cstring>
#include <string_view>

#include "checker/verdict.h"
#include "judging/judging_system.h"
#include "process/arguments.h"
#include "process/exit_sequence.h"
#include "process/run_errors.h"
#include "textio/text_file.h"
#include "textio/text_lines.h"
#include "textio/text_writing.h"

namespace {
constexpr std::uint8_t kJudgeError = 1;

constexpr std::string_view kJudgeMessageName = "judgemessage.txt";
constexpr std::string_view kJudgeMessageStep = "the judge message could not be written";

TextFile judgeMessage;
bool judgeMessageNamed = false;
ShortText reportedReason;  // the judging system's failure that the judge message was to report

CallForm KattisCallForm() {
  return {ArgumentCount(), 1, 0};
}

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
  AssignText(judgeMessage, name);
  judgeMessageNamed = true;
  return true;
}

void PrepareJudgeMessage() {
  if (NameJudgeMessage()) return;
  WriteLineQuietly(ErrorOutput, "the feedback directory is not given or its name is too long");
  EndRun(kJudgeError);
}

void WriteJudgeMessage(std::string_view text) {
  BeginProtocolStep(kJudgeMessageStep);
  OpenWithMode(judgeMessage, ModeOutput);
  CheckIo();
  WriteProtocolLine(judgeMessage, text);
  CheckIo();
  CloseText(judgeMessage);
  CheckIo();
}

// A judge fault goes into the judge message unless that is what failed; then it goes to standard
// error, after the reason of the failure that was being reported, if there was one.
void WriteKattisOutcome(const OutcomeWords&, Outcome outcome, const ShortText& message) {
  if (outcome != Outcome::kJudgeFault) {
    WriteJudgeMessage(View(message));
    return;
  }
  if (FailedStep() != kJudgeMessageStep) {
    reportedReason = message;
    if (judgeMessageNamed) {
      WriteJudgeMessage(View(message));
      return;
    }
  } else if (reportedReason.length != 0) {
    WriteLineQuietly(ErrorOutput, View(reportedReason));
  }
  WriteLineQuietly(ErrorOutput, View(message));
}
}  // namespace

const JudgingSystem kKattis = {
    .program = "checker-kattis",
    .usage = " INPUT ANSWER FEEDBACK_DIR [FLAGS...] < CONTESTANT_OUTPUT",
    .readCallForm = KattisCallForm,
    .prepare = PrepareJudgeMessage,
    .correct = {.status = 42},
    .wrong = {.status = 43},
    .noNumber = {.status = 43},
    .judgeFault = {.status = kJudgeError},
    .noNumberReason = "the answer is not a number that can be judged",
    .overflowReason = "the answer is not a number that can be judged",
    .verdictMessage = VerdictText,
    .writeOutcome = WriteKattisOutcome,
};
