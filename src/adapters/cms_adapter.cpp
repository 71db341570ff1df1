// checker-cms INPUT CORRECT_OUTPUT CONTESTANT_OUTPUT, as a CMS comparator: the score on standard
// output, the message on standard error, exit status 0. A failure of the task's side exits with 1,
// which CMS reports as an evaluation failure. The correct output is not needed and not opened.

#include "adapters/judging.h"
#include "platform/command_line.h"
#include "process/arguments.h"
#include "process/run_errors.h"
#include "process/start_up.h"
#include "textio/textio_state.h"

namespace {
void WriteOutcome(bool correct) {
  WriteProtocolLine(ConsoleOutput, correct ? "1.0" : "0.0");
  WriteProtocolLine(ErrorOutput, correct ? "translate:success" : "translate:wrong");
}

void AnswerFailed(std::uint32_t) {
  WriteOutcome(false);
  CheckIo();
  EndRun(0);
}

void TaskFailed(std::uint32_t errorNumber) {
  WriteErrorLine(ErrorOutput, "the task file could not be judged: run-time error ", errorNumber);
  EndRun(1);
}

const JudgeProtocol cmsProtocol = {AnswerFailed, TaskFailed};

[[noreturn]] void RunCmsAdapter() {
  StartAdapter(3, " INPUT CORRECT_OUTPUT CONTESTANT_OUTPUT", 1);
  WriteOutcome(JudgeSubmission(FileNameArgument(1), FileNameArgument(3), cmsProtocol));
  CheckIo();
  ExitSequence();
}
}  // namespace

int main(int argumentCount, char** arguments) {
  RecordProcessArguments(argumentCount, arguments);
  ProcessEntry(RunCmsAdapter);
}
