#pragma once
// The SVG picture of one task file: the circle, the segment and its end points, the part inside
// the circle highlighted with the points where the segment crosses the circle, grid lines and a
// scale bar in the task's own units, the numbers as the file writes them, the checker's length,
// the true length and the answers the checker accepts, the kind of test, and a mark that no one
// can miss when the task is not fit for judging (malformed, failing in the checker, or
// ill-conditioned). Every picture is complete and well-formed, whatever the task holds.

#include <cstdint>
#include <string_view>

#include "checker/checker_state.h"
#include "extended/extended_real.h"
#include "textio/text_file.h"

// How the validator judges the task file.
enum class TaskStanding {
  Valid,
  Malformed,       // the file cannot be read as a task: nothing to draw
  CheckerFails,    // read, but the checker's computation ends with a run-time error
  NegativeRadius,  // the disc is empty, and the checker still finds intersection points
  IllConditioned,  // the checker's length is too far from the true length
};

// What is known of the task when it is drawn.
struct TaskFindings {
  TaskStanding standing;
  TaskInput task;             // the numbers read, in the order of the task file; the others 0
  std::int32_t numbersRead;   // 0 to 7
  std::uint32_t errorNumber;  // the run-time error of the reading or of the computation; 0: none
  double checkerLength;       // unless malformed or failing
  ExtendedReal trueLength;    // unless malformed
  std::string_view reason;    // the validator's verdict, one line
  // The seven numbers as the task file writes them, as far as they are known; an empty text is
  // shown as the number read.
  std::string_view numberTexts[7] = {};
  // Where reading a malformed file stopped, line and column from 1 (0 when not known), and the
  // text found there.
  std::int32_t stopLine = 0;
  std::int32_t stopColumn = 0;
  std::string_view stopText = {};
};

// Writes the whole picture. The file's errors are left in IoStatus for the caller's check.
void DrawTask(TextFile& file, const TaskFindings& findings);
