#pragma once
// Whether a task file lets the checker judge correct answers correctly: the checker reads it with
// its own reading code and computes its length, and the length is held against the true one.

#include <cstdint>

#include "checker/checker_state.h"
#include "extended/extended_real.h"
#include "textio/short_text.h"

enum class TaskFinding {
  Valid,
  Unreadable,         // the file could not be read at all (an operating-system error)
  MalformedNumber,    // a number is malformed or missing: run-time error 106
  NumberTooLarge,     // a number is beyond the range of a double: 205
  ComputationFailed,  // the checker's computation ended the run (205)
  NegativeRadius,     // the disc is empty, and the checker still finds intersection points
  Misjudged,          // the checker's length is too far from the true one
};

struct TaskValidation {
  TaskInput task;             // the numbers as read; those after a failure are 0
  std::int32_t numbersRead;   // how many of the seven were read and stored
  std::uint32_t errorNumber;  // the run-time error that ended reading or computing, or 0
  double checkerLength;       // the checker's ExpectedLength, once computed
  ExtendedReal trueLength;    // once the task is read
  bool valid;
  TaskFinding finding;
};

// How far the checker's length may lie from the true one: a tenth of the checker's own tolerance,
// so that an answer that is right to within 0.9% is still judged correct. 0.001 and 1e-9 as the
// nearest extended reals.
inline constexpr ExtendedReal kValidationTolerance = ExtendedFromBits(0x3FF5, 0x83126E978D4FDF3B);
inline constexpr ExtendedReal kAbsoluteTolerance = ExtendedFromBits(0x3FE1, 0x89705F4136B4A597);

// True when the checker's length is within 0.1% of the true length, or within 1e-9 of it.
bool LengthsAgree(double checkerLength, ExtendedReal trueLength);

// Writes the outcome in its protocol and returns the exit status of the run.
using ValidationReport = std::uint8_t (*)(const TaskValidation& validation);

// Reads the named task file (the empty name is standard input) as the checker does, computes the
// checker's length and the true one, hands the outcome to the report and ends the run with the
// status it returns. A failure of the checker's reading or computation reaches the report too,
// never the failure report of the run.
[[noreturn]] void ValidateTask(std::string_view fileName, ValidationReport report);
