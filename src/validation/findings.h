#pragma once
// The outcome of a task file told as the validator tells it: the finding's line, and what its
// picture draws, for the validator and its gallery alike.

#include <string_view>

#include "pictures/task_picture.h"
#include "textio/short_text.h"
#include "validation/task_validation.h"

// "valid: ..." or "invalid: ...", the reason for an invalid task included; one line. The rules
// give the bounds a number breaks, and whether the numbers are shown as the file writes them.
ShortText FindingText(const TaskValidation& validation, const ValidationRules& rules);

// How the picture marks the finding.
TaskStanding StandingOf(TaskFinding finding);

// What the picture of the outcome draws, with the finding's line as its reason: under the strict
// rules, the numbers as the file writes them and, for a file that leaves the task's layout, the
// line, the column and the text where reading stopped.
TaskFindings FindingsToDraw(const TaskValidation& validation, const ValidationRules& rules,
                            std::string_view reason);
