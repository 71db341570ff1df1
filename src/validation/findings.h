#pragma once
// The outcome of a task file told as the validator tells it: the finding's line, for the
// validator, its picture and its gallery alike.

#include "textio/short_text.h"
#include "validation/task_validation.h"

// "valid: ..." or "invalid: ...", the reason for an invalid task included; one line. The rules
// give the bounds a number breaks, and whether the numbers are shown as the file writes them.
ShortText FindingText(const TaskValidation& validation, const ValidationRules& rules);
