#pragma once
// The SVG picture of one task file: the circle, the segment and its end points, the part inside
// the circle highlighted with the points where the segment crosses the circle, grid lines and a
// scale bar in the task's own units, the numbers as the file writes them, the checker's length,
// the true length and the answers the checker accepts, the kind of test, and a mark that no one
// can miss when the task is not fit for judging (malformed, failing in the checker, or
// ill-conditioned). Every picture is complete and well-formed, whatever the task holds.

#include <string_view>

#include "textio/text_file.h"
#include "validation/task_validation.h"

// Writes the whole picture of the validator's finding, with the finding's line as its title.
// The file's errors are left in IoStatus for the caller's check.
void DrawTask(TextFile& file, const TaskValidation& validation, std::string_view findingLine);
