// checker-testlib INPUT OUTPUT ANSWER, with the exit statuses of testlib-style judges: 0 ok,
// 1 wrong answer, 2 presentation error (the contestant's output holds no number that can be
// read), 3 fail (the task's side failed). The message goes to standard error. OUTPUT is the
// contestant's; the jury's ANSWER is not needed and not opened.

#include "adapters/judging.h"
#include "checker/verdict.h"
#include "platform/command_line.h"
#include "process/arguments.h"
#include "process/run_errors.h"
#include "process/start_up.h"
#include "textio/text_writing.h"
#include "textio/textio_state.h"

namespace {
constexpr std::uint8_t kOk = 0;
constexpr std::uint8_t kWrongAnswer = 1;
constexpr std::uint8_t kPresentationError = 2;
constexpr std::uint8_t kFail = 3;

// An overflowing number is still a number, and a wrong one; anything else that keeps the
// answer from being read is the output's form.
constexpr std::uint32_t kFloatingOverflow = 205;

void AnswerFailed(std::uint32_t errorNumber) {
  if (errorNumber == kFloatingOverflow) {
    WriteErrorLine(ErrorOutput,
                   "wrong answer the answer is beyond the range of a double: run-time error ",
                   errorNumber);
    EndRun(kWrongAnswer);
  }
  WriteErrorLine(ErrorOutput, "wrong output format the answer could not be read: run-time error ",
                 errorNumber);
  EndRun(kPresentationError);
}

void TaskFailed(std::uint32_t errorNumber) {
  WriteErrorLine(ErrorOutput, "FAIL the task file could not be judged: run-time error ",
                 errorNumber);
  EndRun(kFail);
}

const JudgeProtocol testlibProtocol = {AnswerFailed, TaskFailed};

[[noreturn]] void RunTestlibAdapter() {
  StartAdapter(3, " INPUT OUTPUT ANSWER", kFail);
  const bool correct = JudgeSubmission(FileNameArgument(1), FileNameArgument(2), testlibProtocol);
  WriteText(0, ErrorOutput, MakeShortText(correct ? "ok " : "wrong answer "));
  WriteVerdictLine(ErrorOutput, correct);
  CheckIo();
  EndRun(correct ? kOk : kWrongAnswer);
}
}  // namespace

int main(int argumentCount, char** arguments) {
  RecordProcessArguments(argumentCount, arguments);
  ProcessEntry(RunTestlibAdapter);
}
