#include "adapters/judging.h"

#include "checker/checker_run.h"
#include "checker/geometry.h"
#include "checker/verdict.h"
#include "process/arguments.h"
#include "process/process_state.h"
#include "process/run_errors.h"
#include "process/start_up.h"
#include "textio/text_writing.h"
#include "textio/textio_state.h"

namespace {
enum class JudgingPhase { Task, Answer, Verdict };
JudgingPhase phase = JudgingPhase::Task;
const JudgeProtocol* activeProtocol = nullptr;

// The error hook: called by the run's failure before any report is written.
void HandOverFailure(std::uint32_t error, std::uintptr_t, std::uintptr_t) {
  ErrorHook = nullptr;  // a failure while the protocol writes takes the ordinary way
  IoStatus = 0;
  if (phase == JudgingPhase::Answer) {
    activeProtocol->answerFailed(error);
  } else {
    activeProtocol->taskFailed(error);
  }
}
}  // namespace

bool JudgeSubmission(const ShortText& taskFileName, const ShortText& answerFileName,
                     const JudgeProtocol& protocol) {
  activeProtocol = &protocol;
  phase = JudgingPhase::Task;
  ErrorHook = HandOverFailure;
  // A file name refused as too long is the judging system's fault, reported as the task's side.
  CheckIo();
  ReadTaskInput(taskFileName);
  ComputeExpectedLength();
  phase = JudgingPhase::Answer;
  ReadAnswer(answerFileName);
  phase = JudgingPhase::Verdict;
  return AnswerIsCorrect();
}

void WriteProtocolLine(TextFile& file, std::string_view text) {
  WriteText(0, file, MakeShortText(text));
  WriteText(0, file, MakeShortText("\n"));
  WriteOutBuffer(file);
}

void WriteErrorLine(TextFile& file, std::string_view text, std::uint32_t errorNumber) {
  WriteText(0, file, MakeShortText(text));
  WriteInteger(0, file, static_cast<std::int32_t>(errorNumber));
  WriteProtocolLine(file, "");
}

void StartAdapter(std::int32_t argumentCount, std::string_view usage, std::uint8_t usageStatus) {
  ConsoleProgram = true;
  InitialiseModules();
  if (ArgumentCount() == argumentCount) return;
  WriteText(0, ErrorOutput, MakeShortText("usage: "));
  WriteText(0, ErrorOutput, ArgumentText(0));
  WriteProtocolLine(ErrorOutput, usage);
  CheckIo();
  EndRun(usageStatus);
}
