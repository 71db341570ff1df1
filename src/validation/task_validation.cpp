#include "validation/task_validation.h"

#include "checker/checker_run.h"
#include "checker/geometry.h"
#include "platform/run_error_numbers.h"
#include "process/run_errors.h"
#include "textio/parse_real.h"
#include "textio/text_file.h"
#include "validation/true_length.h"

namespace {
enum class Stage { Reading, Computing };

TaskValidation* active = nullptr;
Stage stage = Stage::Reading;
// Where a failure of the checker's code resumes the validation: ValidateTask's own frame.
void* resumePoint[5];

// The error hook: a failure of the checker's reading or computation is a finding, and the
// validation goes on from where ValidateTask set its resume point.
void HandOverFailure(std::uint32_t error, std::uintptr_t, std::uintptr_t) {
  ErrorHook = nullptr;
  IoStatus = 0;
  TaskValidation& validation = *active;
  validation.errorNumber = error;
  if (stage == Stage::Computing) {
    validation.finding = TaskFinding::ComputationFailed;
  } else {
    validation.task = Task;
    validation.numbersRead = TaskNumbersRead;
    validation.finding = error == RunError::kMalformedNumber    ? TaskFinding::MalformedNumber
                         : error == RunError::kFloatingOverflow ? TaskFinding::NumberTooLarge
                                                                : TaskFinding::Unreadable;
  }
  __builtin_longjmp(resumePoint, 1);
}

// The strict reading of the file, and then the checker's conversion of each number as written,
// which is what the checker's reading gives for a file in the layout.
void ReadStrictly(const ShortText& fileName, TaskValidation& validation) {
  TextFile file;
  OpenInputFile(file, View(fileName));
  if (IoStatus == 0) {
    ReadTaskStrictly(file, validation.strict);
    CloseText(file);
    if (validation.strict.errorNumber != 0) IoStatus = validation.strict.errorNumber;
  }
  if (IoStatus != 0) {
    validation.errorNumber = IoStatus;
    IoStatus = 0;
    validation.finding = TaskFinding::Unreadable;
    return;
  }
  if (!validation.strict.wellFormed) {
    validation.finding = TaskFinding::OutOfLayout;
    validation.numbersRead = validation.strict.numbersRead;
    return;
  }
  Task = {};
  TaskNumbersRead = 0;
  for (std::int32_t i = 0; i < StrictReading::kNumbers; ++i) {
    std::int32_t errorPosition = 0;
    TaskNumber(Task, i) =
        StoreDouble(ParseReal(View(validation.strict.numbers[i].text), errorPosition));
    ++TaskNumbersRead;
  }
  validation.task = Task;
  validation.numbersRead = TaskNumbersRead;
}

bool Within(double value, double least, double most) {
  return value >= least && value <= most;
}

// An integer as written (strict: digits alone, which a program that reads integers takes), or
// by value (lenient).
bool IsInteger(TaskValidation& validation, const ValidationRules& rules, std::int32_t i) {
  if (!rules.lenient) {
    for (const char byte : View(validation.strict.numbers[i].text)) {
      if (byte == '.' || byte == 'e' || byte == 'E') return false;
    }
    return true;
  }
  return FractionPart(ExtendedReal(TaskNumber(validation.task, i))) == 0;
}

// The first number that breaks the statement's bounds, or −1.
std::int32_t FirstOutOfBounds(TaskValidation& validation, const ValidationRules& rules,
                              TaskFinding& finding) {
  for (std::int32_t i = 0; i < StrictReading::kNumbers; ++i) {
    const double value = TaskNumber(validation.task, i);
    const bool radius = i == StrictReading::kNumbers - 1;
    const bool inside =
        radius ? !rules.radiusBounded || Within(value, rules.radiusLeast, rules.radiusMost)
               : !rules.coordinatesBounded ||
                     Within(value, rules.coordinatesLeast, rules.coordinatesMost);
    if (!inside) {
      finding = TaskFinding::OutOfBounds;
      return i;
    }
    if (rules.integers && !IsInteger(validation, rules, i)) {
      finding = TaskFinding::NotAnInteger;
      return i;
    }
  }
  return -1;
}
}  // namespace

void ValidateTask(const ShortText& fileName, const ValidationRules& rules,
                  TaskValidation& validation) {
  validation = {};
  validation.finding = TaskFinding::Valid;
  active = &validation;
  stage = Stage::Reading;
  ErrorHook = HandOverFailure;
  if (__builtin_setjmp(resumePoint) == 0) {
    if (rules.lenient) {
      ReadTaskInput(View(fileName));
      validation.task = Task;
      validation.numbersRead = TaskNumbersRead;
    } else {
      ReadStrictly(fileName, validation);
    }
  }
  ErrorHook = nullptr;
  // A failed reading of the checker's leaves its file open: the next task must not inherit it.
  CloseTaskFileAfterFailure();
  if (validation.finding != TaskFinding::Valid) return;

  // The task is read: its true length, the answer it has, and the statement's bounds.
  SetTrueLength(validation.task);
  double rounded = 0;
  validation.answerKnown = TrueLengthAsDouble(rounded);
  validation.answer = rounded;
  validation.trueLength = validation.answerKnown ? ExtendedReal(rounded) : ApproximateTrueLength();
  TaskFinding boundsFinding = TaskFinding::Valid;
  validation.offendingNumber = FirstOutOfBounds(validation, rules, boundsFinding);

  // The checker's computation; it moves the end points, and the task is kept as read.
  stage = Stage::Computing;
  ErrorHook = HandOverFailure;
  if (__builtin_setjmp(resumePoint) == 0) {
    ComputeExpectedLength();
    validation.checkerLength = ExpectedLength;
  }
  ErrorHook = nullptr;
  Task = validation.task;

  // The first finding in this order: the bounds, the computation's failure, the radius, the
  // length.
  const bool computed = validation.finding == TaskFinding::Valid;
  if (boundsFinding != TaskFinding::Valid) {
    validation.finding = boundsFinding;
  } else if (computed && validation.task.Radius < 0) {
    validation.finding = TaskFinding::NegativeRadius;
  } else if (computed && !WithinAThousandthOfTrueLength(validation.checkerLength)) {
    validation.finding = TaskFinding::Misjudged;
  }
}

double& TaskNumber(TaskInput& task, std::int32_t index) {
  double* const numbers[StrictReading::kNumbers] = {
      &task.P1.x, &task.P1.y, &task.P2.x, &task.P2.y, &task.Centre.x, &task.Centre.y, &task.Radius};
  return *numbers[index];
}

bool IsMalformed(TaskFinding finding) {
  switch (finding) {
    case TaskFinding::Unreadable:
    case TaskFinding::OutOfLayout:
    case TaskFinding::MalformedNumber:
    case TaskFinding::NumberTooLarge:
    case TaskFinding::OutOfBounds:
    case TaskFinding::NotAnInteger:
      return true;
    case TaskFinding::Valid:
    case TaskFinding::ComputationFailed:
    case TaskFinding::NegativeRadius:
    case TaskFinding::Misjudged:
      break;
  }
  return false;
}
