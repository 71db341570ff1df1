#pragma once
// Whether a task file lets the checker judge correct answers correctly, and whether it keeps to
// the task's layout and the statement's bounds. The checker's own conversion and computation
// give its length, which is held against the exact true length.

#include <cstdint>

#include "checker/checker_state.h"
#include "extended/extended_real.h"
#include "textio/short_text.h"
#include "validation/strict_reading.h"

enum class TaskFinding {
  Valid,
  Unreadable,         // the file could not be read at all (an operating-system error)
  OutOfLayout,        // the file leaves the task's layout (strict reading)
  MalformedNumber,    // a number is malformed or missing: run-time error 106 (lenient reading)
  NumberTooLarge,     // a number is beyond the range of a double: 205
  OutOfBounds,        // a number lies outside the statement's bounds
  NotAnInteger,       // a number is not an integer, and the statement wants integers
  ComputationFailed,  // the checker's computation ended the run (205)
  NegativeRadius,     // the disc is empty, and the checker still finds intersection points
  Misjudged,          // the checker's length is more than 0.1% from the true one
};

// What the statement allows, from the validator's flags.
struct ValidationRules {
  bool lenient = false;  // whatever the checker reads, instead of the task's layout
  bool integers = false;
  bool coordinatesBounded = false;
  double coordinatesLeast = 0;
  double coordinatesMost = 0;
  bool radiusBounded = false;
  double radiusLeast = 0;
  double radiusMost = 0;
};

// What the validator finds of one task file, which its line, its picture and the gallery tell.
struct TaskValidation {
  TaskFinding finding;
  TaskInput task;                // the numbers as read; those after a failure are 0
  std::int32_t numbersRead;      // how many of the seven were read and stored
  std::uint32_t errorNumber;     // the run-time error that ended reading or computing, or 0
  double checkerLength;          // the checker's ExpectedLength, once computed
  ExtendedReal trueLength;       // once the task is read: the exact length rounded to double
  bool answerKnown;              // the task was read, and its true length lies in the double range
  double answer;                 // then: the exact length rounded to double
  std::int32_t offendingNumber;  // which of the seven breaks a bound, from 0
  // The strict reading: the numbers as the file writes them and, for a file that leaves the
  // task's layout, where reading stopped. Left empty by the lenient rules.
  StrictReading strict;
};

// The task's number at the index, from 0, in the order of the file.
double& TaskNumber(TaskInput& task, std::int32_t index);
inline double TaskNumber(const TaskInput& task, std::int32_t index) {
  return TaskNumber(const_cast<TaskInput&>(task), index);  // only read
}

// Whether the finding is about the file's form: the file is not read as a task (unreadable,
// out of the layout, a number malformed, missing or too large), or a number breaks the
// statement's bounds. Such a task is neither drawn nor told by its lengths.
bool IsMalformed(TaskFinding finding);

// The validation of the task file named (the empty name is standard input) under the rules. A
// failure of the checker's reading or computation becomes the finding and never ends the run.
void ValidateTask(const ShortText& fileName, const ValidationRules& rules,
                  TaskValidation& validation);
