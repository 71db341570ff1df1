#include "validation/task_validation.h"

#include "checker/checker_run.h"
#include "checker/geometry.h"
#include "platform/run_error_numbers.h"
#include "process/exit_sequence.h"
#include "process/run_errors.h"
#include "textio/text_file.h"
#include "validation/true_length.h"

namespace {
TaskValidation validation = {};
ValidationReport activeReport = nullptr;
bool computing = false;

// The error hook: a failure of the checker's reading or computation is a finding, not a failure
// of the validator's run.
void HandOverFailure(std::uint32_t error, std::uintptr_t, std::uintptr_t) {
  ErrorHook = nullptr;  // a failure while the report writes takes the ordinary way
  IoStatus = 0;
  validation.errorNumber = error;
  validation.valid = false;
  if (computing) {
    validation.finding = TaskFinding::ComputationFailed;
  } else {
    validation.task = Task;
    validation.numbersRead = TaskNumbersRead;
    validation.finding = error == RunError::kMalformedNumber    ? TaskFinding::MalformedNumber
                         : error == RunError::kFloatingOverflow ? TaskFinding::NumberTooLarge
                                                      : TaskFinding::Unreadable;
  }
  EndRun(activeReport(validation));
}
}  // namespace

bool LengthsAgree(double checkerLength, ExtendedReal trueLength) {
  const ExtendedReal difference = Magnitude(ExtendedReal(checkerLength) - trueLength);
  return difference <= trueLength * kValidationTolerance || difference <= kAbsoluteTolerance;
}

void ValidateTask(std::string_view fileName, ValidationReport report) {
  activeReport = report;
  ErrorHook = HandOverFailure;
  ReadTaskInput(fileName);
  // The checker's computation moves the end points: the task is kept as read.
  validation.task = Task;
  validation.numbersRead = TaskNumbersRead;
  validation.trueLength = TrueLength(Task);
  computing = true;
  ComputeExpectedLength();
  ErrorHook = nullptr;
  validation.checkerLength = ExpectedLength;
  if (validation.task.Radius < 0) {
    validation.finding = TaskFinding::NegativeRadius;
  } else if (!LengthsAgree(ExpectedLength, validation.trueLength)) {
    validation.finding = TaskFinding::Misjudged;
  } else {
    validation.finding = TaskFinding::Valid;
  }
  validation.valid = validation.finding == TaskFinding::Valid;
  EndRun(report(validation));
}
