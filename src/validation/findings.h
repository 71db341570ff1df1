#pragma once
// The outcome of a task file told as the validator tells it: the finding's line, and what its
// picture draws.

#include <string_view>

#include "pictures/task_picture.h"
#include "textio/short_text.h"
#include "validation/task_validation.h"

// "valid: ..." or "invalid: ...", the reason for an invalid task included; one line.
ShortText FindingText(const TaskValidation& validation);

// How the picture marks the finding.
TaskStanding StandingOf(TaskFinding finding);

// What the picture of the outcome draws, with the finding's line as its reason.
TaskFindings FindingsToDraw(const TaskValidation& validation, std::string_view reason);
