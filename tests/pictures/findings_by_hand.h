#pragma once
// The validator's findings built by hand, for the pictures to draw: what ValidateTask leaves for
// a task, without a task file.

#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "validation/task_validation.h"

// The task read up to its numbersRead-th number, the run-time error that ended reading or
// computing (0: none), and the lengths.
inline TaskValidation Finding(TaskFinding finding, const TaskInput& task, std::int32_t numbersRead,
                              std::uint32_t errorNumber, double checkerLength, double trueLength) {
  TaskValidation validation{};
  validation.finding = finding;
  validation.task = task;
  validation.numbersRead = numbersRead;
  validation.errorNumber = errorNumber;
  validation.checkerLength = checkerLength;
  validation.trueLength = trueLength;
  return validation;
}

// The strict reading's texts of the numbers, as the file writes them.
inline void WriteNumbers(TaskValidation& validation,
                         std::initializer_list<std::string_view> texts) {
  std::int32_t i = 0;
  for (const std::string_view text : texts)
    validation.strict.numbers[i++].text = MakeShortText(text);
  validation.strict.numbersRead = i;
}

// A file that leaves the task's layout at the line and column, after the numbers written, with
// the text found there.
inline TaskValidation OutOfLayout(std::initializer_list<std::string_view> numbersWritten,
                                  std::int32_t line, std::int32_t column, std::string_view found) {
  TaskValidation validation = Finding(TaskFinding::OutOfLayout, {}, 0, 0, 0, 0);
  WriteNumbers(validation, numbersWritten);
  validation.numbersRead = validation.strict.numbersRead;
  validation.strict.line = line;
  validation.strict.column = column;
  validation.strict.found = MakeShortText(found);
  return validation;
}
