// checker-validate [ARGS...] < TASKFILE, the input validator of Kattis and DOMjudge for task
// files: exit status 42 when the checker reads the file, computes its length without a run-time
// error and gets within 0.1% (or 1e-9) of the true length, 43 when not, with the reason as one
// line on standard output. 1 when standard input cannot be read or the reason cannot be written.
// The arguments are the problem's validator flags and change nothing.

#include <string_view>

#include "adapters/judging.h"
#include "platform/os_process.h"
#include "process/process_entry.h"
#include "process/run_errors.h"
#include "process/system_set_up.h"
#include "textio/short_text.h"
#include "textio/text_file.h"
#include "validation/task_validation.h"

namespace {
constexpr std::uint8_t kValid = 42;
constexpr std::uint8_t kInvalid = 43;
constexpr std::uint8_t kFailed = 1;

constexpr std::string_view kNumberNames[] = {"the x of the first end point",
                                             "the y of the first end point",
                                             "the x of the second end point",
                                             "the y of the second end point",
                                             "the x of the centre",
                                             "the y of the centre",
                                             "the radius"};

void AppendFailedNumber(ShortText& line, const TaskValidation& validation) {
  AppendText(line, "number ");
  AppendInteger(line, validation.numbersRead + 1);
  AppendText(line, " (");
  AppendText(line, kNumberNames[validation.numbersRead]);
  AppendText(line, ")");
}

void AppendLengths(ShortText& line, const TaskValidation& validation) {
  AppendText(line, "the checker's length ");
  AppendReal(line, validation.checkerLength);
  AppendText(line, ", the true length ");
  AppendReal(line, validation.trueLength);
}

ShortText FindingText(const TaskValidation& validation) {
  ShortText line = MakeShortText(validation.valid ? "valid: " : "invalid: ");
  switch (validation.finding) {
    case TaskFinding::Valid:
      AppendLengths(line, validation);
      break;
    case TaskFinding::Unreadable:
      return ReasonText("the task file could not be read", validation.errorNumber);
    case TaskFinding::MalformedNumber:
      AppendFailedNumber(line, validation);
      AppendText(line, View(ReasonText(" is malformed or missing", validation.errorNumber)));
      break;
    case TaskFinding::NumberTooLarge:
      AppendFailedNumber(line, validation);
      AppendText(line,
                 View(ReasonText(" is beyond the range of a double", validation.errorNumber)));
      break;
    case TaskFinding::ComputationFailed:
      AppendText(line, View(ReasonText("the checker's computation fails", validation.errorNumber)));
      break;
    case TaskFinding::NegativeRadius:
      AppendText(line, "the radius is negative, so the disc is empty; ");
      AppendLengths(line, validation);
      break;
    case TaskFinding::Misjudged:
      AppendLengths(line, validation);
      AppendText(line, ": more than 0.1% apart, correct answers would be misjudged");
      break;
  }
  return line;
}

std::uint8_t Report(const TaskValidation& validation) {
  WriteProtocolLine(ConsoleOutput, View(FindingText(validation)));
  if (IoStatus != 0 || validation.finding == TaskFinding::Unreadable) {
    IoStatus = 0;
    return kFailed;
  }
  return validation.valid ? kValid : kInvalid;
}

[[noreturn]] void RunValidator() {
  ConsoleProgram = true;
  InitialiseModules();
  ValidateTask(ShortText{}, Report);
}
}  // namespace

int main(int argumentCount, char** arguments) {
  RecordProcessArguments(argumentCount, arguments);
  ProcessEntry(RunValidator);
}
