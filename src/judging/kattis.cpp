// Kattis and DOMjudge, as an output validator: INPUT ANSWER FEEDBACK_DIR [FLAGS...] <
// CONTESTANT_OUTPUT. Exit status 42 for a correct answer and 43 for a wrong one, with the
// checker's verdict line in FEEDBACK_DIR/judgemessage.txt. A failure of the judging system's side
// (the task file, the feedback directory, standard input, a refused write) exits with 1, the
// judge error, and says why in the judge message, or on standard error when that cannot be
// written. The jury's answer is not needed and not opened; the validator flags change nothing.

#include <algorithm>
#include <string_view>

#include "checker/verdict.h"
#include "judging/judging_system.h"
#include "platform/run_error_numbers.h"
#include "process/arguments.h"
#include "process/exit_sequence.h"
#include "process/run_errors.h"
#include "textio/text_file.h"
#include "textio/text_lines.h"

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

// The judge message's path: the feedback directory, taken whole as a file name is, with or
// without its trailing separator, and the message's name. A path that would have to be cut to a
// file name's 4095 bytes would name another file, and is refused.
char judgeMessagePath[TextFile::kNameCapacity + 1];

bool NameJudgeMessage() {
  const std::string_view directory = FileNameArgument(3);
  if (IoStatus != 0 || directory.empty()) return false;
  const char last = directory.back();
  const std::string_view separator = last == '/' || last == '\\' ? "" : "/";
  const std::size_t length = directory.size() + separator.size() + kJudgeMessageName.size();
  if (length > TextFile::kNameCapacity) return false;
  char* end = judgeMessagePath;
  for (const std::string_view part : {directory, separator, kJudgeMessageName}) {
    end = std::copy(part.begin(), part.end(), end);
  }
  AssignText(judgeMessage, {judgeMessagePath, length});
  judgeMessageNamed = true;
  return true;
}

// A feedback directory that cannot be named leaves nowhere to write the reason but standard
// error: a name too long, or one of which the code page lacks a character.
void PrepareJudgeMessage() {
  if (NameJudgeMessage()) return;
  const bool notAsGiven = IoStatus == RunError::kInvalidName;
  IoStatus = 0;
  WriteLineQuietly(ErrorOutput,
                   notAsGiven ? "the feedback directory's name is not the one given: the "
                                "code page lacks a character of it"
                              : "the feedback directory is not given or its name is too long");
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
