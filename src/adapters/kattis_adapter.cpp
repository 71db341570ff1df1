// checker-kattis INPUT ANSWER FEEDBACK_DIR < CONTESTANT_OUTPUT, as an output validator of Kattis
// and DOMjudge: exit status 42 for a correct answer and 43 for a wrong one, with the checker's
// verdict line in FEEDBACK_DIR/judgemessage.txt. A failure of the task's side exits with 1 (judge
// error) and says why in the same file. The jury's answer is not needed and not opened.

#include <cstring>
#include <string_view>

#include "adapters/judging.h"
#include "checker/verdict.h"
#include "platform/command_line.h"
#include "process/arguments.h"
#include "process/process_state.h"
#include "process/run_errors.h"
#include "process/start_up.h"
#include "textio/text_writing.h"
#include "textio/textio_state.h"

namespace {
constexpr std::uint8_t kAccepted = 42;
constexpr std::uint8_t kWrongAnswer = 43;
constexpr std::uint8_t kJudgeError = 1;

constexpr std::string_view kJudgeMessageName = "/judgemessage.txt";

TextFile judgeMessage;

// A file name is at most 255 bytes: a longer one would be cut and name another file.
bool JudgeMessageNameFits() {
  return std::strlen(ArgumentList.entries[3]) + kJudgeMessageName.size() <= ShortText::kCapacity;
}

void OpenJudgeMessage() {
  ShortText name = ArgumentText(3);
  for (const char byte : kJudgeMessageName) AppendByte(name, byte);
  AssignText(judgeMessage, name);
  OpenWithMode(judgeMessage, ModeOutput);
  CheckIo();
}

[[noreturn]] void CloseJudgeMessage(std::uint8_t status) {
  CloseText(judgeMessage);
  CheckIo();
  EndRun(status);
}

void AnswerFailed(std::uint32_t errorNumber) {
  OpenJudgeMessage();
  WriteErrorLine(judgeMessage, "the answer is not a number that can be judged: run-time error ",
                 errorNumber);
  CloseJudgeMessage(kWrongAnswer);
}

void TaskFailed(std::uint32_t errorNumber) {
  OpenJudgeMessage();
  WriteErrorLine(judgeMessage, "the task file could not be judged: run-time error ", errorNumber);
  CloseJudgeMessage(kJudgeError);
}

const JudgeProtocol kattisProtocol = {AnswerFailed, TaskFailed};

[[noreturn]] void RunKattisAdapter() {
  StartAdapter(3, " INPUT ANSWER FEEDBACK_DIR < CONTESTANT_OUTPUT", kJudgeError);
  if (!JudgeMessageNameFits()) {
    WriteProtocolLine(ErrorOutput, "the feedback directory's name is too long");
    CheckIo();
    EndRun(kJudgeError);
  }
  const bool correct = JudgeSubmission(FileNameArgument(1), ShortText{}, kattisProtocol);
  OpenJudgeMessage();
  WriteVerdictLine(judgeMessage, correct);
  CloseJudgeMessage(correct ? kAccepted : kWrongAnswer);
}
}  // namespace

int main(int argumentCount, char** arguments) {
  RecordProcessArguments(argumentCount, arguments);
  ProcessEntry(RunKattisAdapter);
}
