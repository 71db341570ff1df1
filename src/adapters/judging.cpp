/*
 * Runs the checker's reading, geometry and verdict for the adapters and routes a failure to the
 * matching callback of the active protocol. A phase variable records whose work is under way, and
 * HandOverFailure, installed as the error hook, reads it to choose between answerFailed and
 * judgeFailed. StartAdapter has to come first, since the hook dereferences activeProtocol, which
 * is null until then. The remaining functions build short messages and write them out.
 */
#include "adapters/judging.h"

#include "checker/checker_run.h"
#include "checker/checker_state.h"
#include "checker/geometry.h"
#include "checker/verdict.h"
#include "process/arguments.h"
#include "process/exit_sequence.h"
#include "process/process_entry.h"
#include "process/run_errors.h"
#include "process/system_set_up.h"
#include "textio/real_formatting.h"
#include "textio/text_file.h"
#include "textio/text_writing.h"

namespace {
constexpr std::uint32_t kFileNotFound = 2;
constexpr std::uint32_t kMalformedNumber = 106;
constexpr std::uint32_t kFloatingOverflow = 205;
constexpr std::uint32_t kInvalidName = 123;

enum class JudgingPhase { Task, Answer, Protocol };
JudgingPhase phase = JudgingPhase::Protocol;
std::string_view protocolStep = "the adapter could not start";
const JudgeProtocol* activeProtocol = nullptr;

// An output with no number to judge is the contestant's; a file that cannot be read for any other
// reason was supplied so by the judging system.
bool ContestantsFault(std::uint32_t error) {
  return error == kMalformedNumber || error == kFloatingOverflow || error == kFileNotFound;
}

// The error hook: called by the run's failure before any report is written. The protocol's
// writes that follow start a step of their own, so a failure there comes back here.
void HandOverFailure(std::uint32_t error, std::uintptr_t, std::uintptr_t) {
  // A status left set would make WriteProtocolLine skip its flush and the protocol's next CheckIo
  // fail on the old error.
  IoStatus = 0;
  const JudgingPhase failedPhase = phase;
  // Set before the callback runs, so that a failed write inside it lands in the Protocol case
  // under its own step name and is not blamed on the contestant.
  phase = JudgingPhase::Protocol;
  switch (failedPhase) {
    case JudgingPhase::Task:
      activeProtocol->judgeFailed("the task file could not be judged", error);
      break;
    case JudgingPhase::Answer:
      // The adapters' answerFailed ends the run, so the next call is reached only for other
      // errors, such as 5 for a device opened by name.
      if (ContestantsFault(error)) activeProtocol->answerFailed(error);
      activeProtocol->judgeFailed("the contestant's output could not be read", error);
      break;
    case JudgingPhase::Protocol:
      activeProtocol->judgeFailed(protocolStep, error);
      break;
  }
}
}  // namespace

void StartAdapter(const JudgeProtocol& protocol) {
  activeProtocol = &protocol;
  ErrorHook = HandOverFailure;
  ConsoleProgram = true;
  InitialiseModules();
}

void RequireArguments(std::int32_t given, std::int32_t least, std::string_view usage,
                      std::uint8_t usageStatus) {
  if (given >= least) return;
  BeginProtocolStep("the usage line could not be written");
  WriteText(0, ErrorOutput, MakeShortText("usage: "));
  WriteText(0, ErrorOutput, ArgumentText(0));
  WriteProtocolLine(ErrorOutput, usage);
  CheckIo();
  EndRun(usageStatus);
}

std::string_view JudgedFileName(std::int32_t index) {
  const std::string_view name = FileNameArgument(index);
  if (IoStatus != 0) {
    // The step is named before CheckIo, which ends the run through the hook with this text as the
    // reason.
    BeginProtocolStep(IoStatus == kInvalidName
                          ? "a file name is not the one given: the code page lacks a character"
                          : "a file name is longer than 4095 bytes");
    CheckIo();
  }
  return name;
}

bool JudgeSubmission(std::string_view taskFileName, std::string_view answerFileName) {
  phase = JudgingPhase::Task;
  ReadTaskInput(taskFileName);
  // Still in the Task phase: an overflow (205) while computing the length is the judging system's
  // failure, whereas in the Answer phase it would count against the contestant.
  ComputeExpectedLength();
  phase = JudgingPhase::Answer;
  ReadAnswer(answerFileName);
  phase = JudgingPhase::Protocol;
  return AnswerIsCorrect();
}

void BeginProtocolStep(std::string_view what) {
  phase = JudgingPhase::Protocol;
  // Only the view is kept, so the text must outlive the step; callers pass literals and constants.
  protocolStep = what;
}

void AppendText(ShortText& text, std::string_view more) {
  for (const char byte : more) AppendByte(text, byte);
}

void AppendReal(ShortText& text, ExtendedReal value) {
  ShortText number;
  FormatReal(DefaultWidth, -1, value, DoubleKind, number, ShortText::kCapacity);
  AppendText(text, View(number));
}

void AppendInteger(ShortText& text, std::int32_t value) {
  AppendText(text, View(IntegerText(value)));
}

ShortText VerdictText(bool correct) {
  ShortText text;
  if (correct) {
    AppendText(text, "Korras");
  } else {
    AppendText(text, "Vale vastus ");
    AppendReal(text, Answer);
    AppendText(text, ", peaks olema ");
    AppendReal(text, ExpectedLength);
  }
  return text;
}

ShortText ReasonText(std::string_view what, std::uint32_t errorNumber) {
  ShortText text;
  AppendText(text, what);
  AppendText(text, ": run-time error ");
  AppendInteger(text, static_cast<std::int32_t>(errorNumber));
  return text;
}

void WriteProtocolLine(TextFile& file, std::string_view text) {
  WriteText(0, file, MakeShortText(text));
  WriteText(0, file, MakeShortText("\n"));
  if (IoStatus == 0) WriteOutBuffer(file);
}

void WriteLineQuietly(TextFile& file, std::string_view text) {
  WriteProtocolLine(file, text);
  // Cleared so that a refused write does not fail a later CheckIo and re-enter the hook.
  IoStatus = 0;
}
