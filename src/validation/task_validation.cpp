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
bool computing = false;

// Where ExamineTask takes a failure back to: its frame, its stack and the place to go on, as the
// compiler's own non-local return keeps them (five words; no C library is involved).
void* resumePoint[5];

[[noreturn]] void ResumeExamination() {
  __builtin_longjmp(resumePoint, 1);
}

// The error hook: a failure of the checker's reading or computation is a finding, not a failure
// of the run.
void HandOverFailure(std::uint32_t error, std::uintptr_t, std::uintptr_t) {
  ErrorHook = nullptr;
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
  ResumeExamination();
}

// The checker's reading and computation, and the judgement of its length; a failure leaves
// through ResumeExamination. Apart from ExamineTask, whose own variables the non-local return
// would not keep.
void ReadAndJudge(const ShortText& fileName) {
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
}
}  // namespace

bool LengthsAgree(double checkerLength, ExtendedReal trueLength) {
  const ExtendedReal difference = Magnitude(ExtendedReal(checkerLength) - trueLength);
  return difference <= trueLength * kValidationTolerance || difference <= kAbsoluteTolerance;
}

TaskValidation ExamineTask(const ShortText& fileName) {
  validation = {};
  computing = false;
  ErrorHook = HandOverFailure;
  if (__builtin_setjmp(resumePoint) == 0) {
    ReadAndJudge(fileName);
  } else {
    CloseTaskFileAfterFailure();
  }
  ErrorHook = nullptr;
  return validation;
}

void ValidateTask(const ShortText& fileName, ValidationReport report) {
  const TaskValidation outcome = ExamineTask(fileName);
  EndRun(report(outcome));
}
