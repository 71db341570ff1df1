// checker-ejudge INPUT OUTPUT CORRECT, as an ejudge checker: exit status 0 OK, 4 presentation
// error (the contestant's output holds no number that can be read), 5 wrong answer, 6 check
// failed (the judging system's side failed), with the message on standard error. The jury's
// CORRECT output is not needed and not opened; further arguments change nothing.

#include "adapters/judging.h"
#include "platform/os_process.h"
#include "process/arguments.h"
#include "process/exit_sequence.h"
#include "process/process_entry.h"
#include "process/run_errors.h"
#include "textio/text_file.h"

namespace {
constexpr std::uint8_t kOk = 0;
constexpr std::uint8_t kPresentationError = 4;
constexpr std::uint8_t kWrongAnswer = 5;
constexpr std::uint8_t kCheckFailed = 6;

// An overflowing number is still a number, and a wrong one.
constexpr std::uint32_t kFloatingOverflow = 205;

[[noreturn]] void Finish(std::uint8_t status, const ShortText& message) {
  BeginProtocolStep("the message could not be written");
  WriteProtocolLine(ErrorOutput, View(message));
  CheckIo();
  EndRun(status);
}

void AnswerFailed(std::uint32_t errorNumber) {
  if (errorNumber == kFloatingOverflow) {
    Finish(kWrongAnswer, ReasonText("the answer is beyond the range of a double", errorNumber));
  }
  Finish(kPresentationError, ReasonText("the answer could not be read", errorNumber));
}

void JudgeFailed(std::string_view what, std::uint32_t errorNumber) {
  WriteLineQuietly(ErrorOutput, View(ReasonText(what, errorNumber)));
  EndRun(kCheckFailed);
}

const JudgeProtocol ejudgeProtocol = {AnswerFailed, JudgeFailed};

[[noreturn]] void RunEjudgeAdapter() {
  StartAdapter(ejudgeProtocol);
  RequireArguments(ArgumentCount(), 3, " INPUT OUTPUT CORRECT", kCheckFailed);
  const bool correct = JudgeSubmission(JudgedFileName(1), JudgedFileName(2));
  Finish(correct ? kOk : kWrongAnswer, VerdictText(correct));
}
}  // namespace

int main(int argumentCount, char** arguments) {
  RecordProcessArguments(argumentCount, arguments);
  ProcessEntry(RunEjudgeAdapter);
}
