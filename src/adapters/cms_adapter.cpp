// checker-cms INPUT CORRECT_OUTPUT CONTESTANT_OUTPUT [EXTRA], as a CMS comparator: the score on
// standard output, the message on standard error, exit status 0; for a wrong or unreadable
// answer a line for the administrators follows the message. A failure of the judging system's
// side (the task file, a contestant's output that cannot be read, a refused write) exits with 1
// and says what failed on standard error: CMS takes it for an evaluation failure. The correct
// output is not needed and not opened, and EXTRA (batch, outputonly) changes nothing.

#include "adapters/judging.h"
#include "checker/checker_state.h"
#include "platform/os_process.h"
#include "process/arguments.h"
#include "process/exit_sequence.h"
#include "process/process_entry.h"
#include "process/run_errors.h"
#include "textio/text_file.h"

namespace {
constexpr std::uint8_t kEvaluationFailure = 1;

void WriteScore(bool correct) {
  BeginProtocolStep("the score could not be written");
  WriteProtocolLine(ConsoleOutput, correct ? "1.0" : "0.0");
  CheckIo();
  BeginProtocolStep("the message could not be written");
  WriteProtocolLine(ErrorOutput, correct ? "translate:success" : "translate:wrong");
  CheckIo();
}

void WriteAdminMessage(const ShortText& text) {
  ShortText line = MakeShortText("ADMIN_MESSAGE: ");
  AppendText(line, View(text));
  WriteProtocolLine(ErrorOutput, View(line));
  CheckIo();
}

void AnswerFailed(std::uint32_t errorNumber) {
  WriteScore(false);
  WriteAdminMessage(ReasonText("the answer could not be read", errorNumber));
  EndRun(0);
}

void JudgeFailed(std::string_view what, std::uint32_t errorNumber) {
  WriteLineQuietly(ErrorOutput, View(ReasonText(what, errorNumber)));
  EndRun(kEvaluationFailure);
}

const JudgeProtocol cmsProtocol = {AnswerFailed, JudgeFailed};

[[noreturn]] void RunCmsAdapter() {
  StartAdapter(cmsProtocol);
  RequireArguments(ArgumentCount(), 3, " INPUT CORRECT_OUTPUT CONTESTANT_OUTPUT [EXTRA]",
                   kEvaluationFailure);
  const bool correct = JudgeSubmission(JudgedFileName(1), JudgedFileName(3));
  WriteScore(correct);
  if (!correct) {
    ShortText numbers = MakeShortText("answer ");
    AppendReal(numbers, Answer);
    AppendText(numbers, ", expected ");
    AppendReal(numbers, ExpectedLength);
    WriteAdminMessage(numbers);
  }
  ExitSequence();
}
}  // namespace

int main(int argumentCount, char** arguments) {
  RecordProcessArguments(argumentCount, arguments);
  ProcessEntry(RunCmsAdapter);
}
