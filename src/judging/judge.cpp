#include "checker/checker_run.h"
#include "checker/geometry.h"
#include "checker/verdict.h"
#include "judging/judging_system.h"
#include "platform/run_error_numbers.h"
#include "process/arguments.h"
#include "process/exit_sequence.h"
#include "process/program_start.h"
#include "process/run_errors.h"
#include "process/system_set_up.h"
#include "textio/text_file.h"
#include "textio/text_lines.h"
#include "textio/text_writing.h"

namespace {
RunPlace place = RunPlace::kOutput;
std::string_view protocolStep = "the adapter could not start";
std::string_view failedStep;
const JudgingSystem* activeSystem = nullptr;

const OutcomeWords& WordsOf(const JudgingSystem& system, Outcome outcome) {
  switch (outcome) {
    case Outcome::kCorrect:
      return system.correct;
    case Outcome::kWrong:
      return system.wrong;
    case Outcome::kNoNumber:
      return system.noNumber;
    case Outcome::kJudgeFault:
      break;
  }
  return system.judgeFault;
}

[[noreturn]] void Report(Outcome outcome, const ShortText& message) {
  const OutcomeWords& words = WordsOf(*activeSystem, outcome);
  if (activeSystem->writeOutcome != nullptr) {
    activeSystem->writeOutcome(words, outcome, message);
  } else {
    WriteOnStreams(words, outcome, message);
  }
  EndRun(words.status);
}

// Why the run failed at its place, as the judging system is told it.
std::string_view FailureWhat(RunPlace failedPlace, Outcome outcome, OpenRefusal refusal) {
  switch (failedPlace) {
    case RunPlace::kTask:
      return "the task file could not be judged";
    case RunPlace::kAnswer:
      if (refusal == OpenRefusal::kLockHeld && outcome == Outcome::kNoNumber) {
        return "the contestant's output is locked against reading by the contestant's program";
      }
      if (outcome == Outcome::kNoNumber) return activeSystem->noNumberReason;
      if (outcome == Outcome::kWrong) return activeSystem->overflowReason;
      return "the contestant's output could not be read";
    case RunPlace::kOutput:
      break;
  }
  return protocolStep;
}

// The error hook: called by the run's failure before any report is written. The protocol's
// writes that follow start a step of their own, so a failure there comes back here.
void HandOverFailure(std::uint32_t error, std::uintptr_t, std::uintptr_t) {
  IoStatus = 0;
  const RunPlace failedPlace = place;
  place = RunPlace::kOutput;
  const OpenRefusal refusal = LastOpenRefusal;
  const Outcome outcome = OutcomeOf({true, false, error, failedPlace, refusal});
  failedStep = FailureWhat(failedPlace, outcome, refusal);
  // A file of the protocol's own that is written afresh must be a regular file; what stands
  // under its name instead is told.
  ShortText what = MakeShortText(failedStep);
  if (failedPlace == RunPlace::kOutput && refusal == OpenRefusal::kNotRegularFile) {
    AppendText(what, ": its name is not a regular file but a link, a pipe, a device or a folder");
  }
  Report(outcome, ReasonText(View(what), error));
}

// With fewer arguments than the call needs, the usage line goes to standard error and the run
// ends with the judge fault's status; more are the judging system's options, and ignored.
void RequireArguments(std::int32_t given, std::int32_t fewest, std::string_view usage,
                      std::uint8_t usageStatus) {
  if (given >= fewest) return;
  BeginProtocolStep("the usage line could not be written");
  WriteText(0, ErrorOutput, MakeShortText("usage: "));
  WriteText(0, ErrorOutput, ArgumentText(0));
  WriteProtocolLine(ErrorOutput, usage);
  CheckIo();
  EndRun(usageStatus);
}

// --help or --version as the first argument: the usage line and where the manual is, or the
// name and the version, on standard output, and exit status 0. No judging system calls a
// program so: its first argument is a file or one of its own options.
void AnswerHelpOrVersion(const JudgingSystem& system) {
  if (ArgumentCount() < 1) return;
  const ShortText argument = ArgumentText(1);
  const std::string_view first = View(argument);
  if (first != "--help" && first != "--version") return;
  ShortText line = MakeShortText(system.program);
  if (first == "--version") {
    AppendText(line, " " CHECKER_VERSION);
    WriteProtocolLine(ConsoleOutput, View(line));
  } else {
    ShortText usage = MakeShortText("usage: ");
    AppendText(usage, system.program);
    AppendText(usage, system.usage);
    WriteProtocolLine(ConsoleOutput, View(usage));
    AppendText(line, ": the task's answer checker for this judging system; see ");
    AppendText(line, system.program);
    AppendText(line, "(1).");
    WriteProtocolLine(ConsoleOutput, View(line));
  }
  IoStatus = 0;
  EndRun(0);
}

// Reads the task and the answer exactly as the checker does and returns the checker's verdict.
// The empty answer name is standard input.
bool JudgeSubmission(std::string_view taskFileName, std::string_view answerFileName) {
  place = RunPlace::kTask;
  ReadTaskInput(taskFileName);
  ComputeExpectedLength();
  place = RunPlace::kAnswer;
  ReadAnswer(answerFileName);
  place = RunPlace::kOutput;
  return AnswerIsCorrect();
}
}  // namespace

void Judge(const JudgingSystem& system) {
  activeSystem = &system;
  ErrorHook = HandOverFailure;
  ConsoleProgram = true;
  InitialiseModules();
  AnswerHelpOrVersion(system);
  const CallForm call = system.readCallForm();
  RequireArguments(call.count, system.fewestArguments, system.usage, system.judgeFault.status);
  if (system.prepare != nullptr) system.prepare();
  const std::string_view taskFileName = JudgedFileName(call.task);
  const std::string_view answerFileName =
      call.answer == 0 ? std::string_view{} : JudgedFileName(call.answer);
  const bool correct = JudgeSubmission(taskFileName, answerFileName);
  Report(correct ? Outcome::kCorrect : Outcome::kWrong, system.verdictMessage(correct));
}

void WriteOnStreams(const OutcomeWords& words, Outcome outcome, const ShortText& message) {
  ShortText line = MakeShortText(words.word);
  if (!words.word.empty()) AppendText(line, " ");
  AppendText(line, View(message));
  const LineEnd end = activeSystem->lineEnd;
  if (outcome == Outcome::kJudgeFault) {
    WriteLineQuietly(ErrorOutput, View(line), end);
    return;
  }
  if (!words.score.empty()) {
    BeginProtocolStep("the score could not be written");
    WriteProtocolLine(ConsoleOutput, words.score, end);
    CheckIo();
  }
  BeginProtocolStep("the message could not be written");
  if (!words.notice.empty()) {
    WriteProtocolLine(ErrorOutput, words.notice, end);
    CheckIo();
  }
  if (message.length != 0) {
    WriteProtocolLine(ErrorOutput, View(line), end);
    CheckIo();
  }
}

std::string_view JudgedFileName(std::int32_t index) {
  const std::string_view name = FileNameArgument(index);
  if (IoStatus != 0) {
    BeginProtocolStep(
        IoStatus == RunError::kInvalidName
            ? "a file name is not the one given: the code page lacks a character of it"
            : "a file name is longer than 4095 bytes");
    CheckIo();
  }
  return name;
}

void BeginProtocolStep(std::string_view what) {
  place = RunPlace::kOutput;
  protocolStep = what;
}

std::string_view FailedStep() {
  return failedStep;
}
