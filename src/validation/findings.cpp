/*
 * Turns the outcome of a validation into one line of text. FindingText writes the verdict, then
 * chooses by the finding which details follow: the two lengths, the offending number with its
 * bounds, the place where strict reading stopped, or an error number handed to ReasonText. The
 * helpers append to the same line in turn, so the order of their calls is the order of the words.
 */
#include "validation/findings.h"

#include "textio/text_lines.h"
#include "validation/answer_text.h"

namespace {
// In the order in which a task file gives its numbers; the indexes used below, 6 for the radius
// among them, depend on it.
constexpr std::string_view kNumberNames[] = {"the x of the first end point",
                                             "the y of the first end point",
                                             "the x of the second end point",
                                             "the y of the second end point",
                                             "the x of the centre",
                                             "the y of the centre",
                                             "the radius"};

// The index counts from 0 and the text from 1: index 6 reads "number 7 (the radius)". It must be
// below 7, as the table is not checked.
void AppendNumberName(ShortText& line, std::int32_t index) {
  AppendText(line, "number ");
  AppendInteger(line, index + 1);
  AppendText(line, " (");
  AppendText(line, kNumberNames[index]);
  AppendText(line, ")");
}

void AppendLength(ShortText& line, double length) {
  AppendText(line, View(ShortestDecimal(length)));
}

void AppendLengths(ShortText& line, const TaskValidation& validation) {
  AppendText(line, "the checker's length ");
  AppendLength(line, validation.checkerLength);
  AppendText(line, ", the true length ");
  if (validation.answerKnown) {
    AppendLength(line, validation.answer);
  } else {
    // Without a known answer as a double, the extended-precision length is shown instead.
    AppendReal(line, validation.trueLength);
  }
}

// The number as the file writes it (strict reading), or the value read.
void AppendNumber(ShortText& line, const TaskValidation& validation, const ValidationRules& rules,
                  std::int32_t index) {
  if (!rules.lenient) {
    // Shown in the file's own spelling, so that the reader can find it there: 1e2 stays 1e2, where
    // the value read would show as 100.0.
    AppendText(line, View(validation.strict.numbers[index].text));
    return;
  }
  AppendLength(line, TaskNumber(validation.task, index));
}

void AppendOutOfBounds(ShortText& line, const TaskValidation& validation,
                       const ValidationRules& rules) {
  const std::int32_t index = validation.offendingNumber;
  // The radius has bounds of its own; the other six numbers share those of the coordinates.
  const bool radius = index == 6;
  AppendNumberName(line, index);
  AppendText(line, " is ");
  AppendNumber(line, validation, rules, index);
  // This finding shares the beginning of the line, but no bounds were broken, so none are named.
  if (validation.finding == TaskFinding::NotAnInteger) {
    AppendText(line, ", not an integer");
    return;
  }
  AppendText(line, ", outside the bounds ");
  AppendLength(line, radius ? rules.radiusLeast : rules.coordinatesLeast);
  AppendText(line, " to ");
  AppendLength(line, radius ? rules.radiusMost : rules.coordinatesMost);
}

void AppendOutOfLayout(ShortText& line, const TaskValidation& validation) {
  const StrictReading& strict = validation.strict;
  AppendText(line, "line ");
  AppendInteger(line, strict.line);
  AppendText(line, ", column ");
  AppendInteger(line, strict.column);
  AppendText(line, ": expected ");
  AppendText(line, strict.expected);
  AppendText(line, ", found ");
  AppendText(line, View(DescribeFound(strict)));
}

}  // namespace

ShortText FindingText(const TaskValidation& validation, const ValidationRules& rules) {
  ShortText line =
      MakeShortText(validation.finding == TaskFinding::Valid ? "valid: " : "invalid: ");
  switch (validation.finding) {
    case TaskFinding::Valid:
      AppendLengths(line, validation);
      break;
    case TaskFinding::Unreadable:
      return ReasonText("the task file could not be read", validation.errorNumber);
    case TaskFinding::OutOfLayout:
      AppendOutOfLayout(line, validation);
      break;
    case TaskFinding::MalformedNumber:
      // The count of numbers read is also the index of the one that failed: after three good
      // numbers it is 3, named as number 4.
      AppendNumberName(line, validation.numbersRead);
      AppendText(line, View(ReasonText(" is malformed or missing", validation.errorNumber)));
      break;
    case TaskFinding::NumberTooLarge:
      AppendNumberName(line, validation.numbersRead);
      AppendText(line,
                 View(ReasonText(" is beyond the range of a double", validation.errorNumber)));
      break;
    case TaskFinding::OutOfBounds:
    case TaskFinding::NotAnInteger:
      AppendOutOfBounds(line, validation, rules);
      break;
    case TaskFinding::ComputationFailed:
      AppendText(line, View(ReasonText("the checker's computation fails", validation.errorNumber)));
      break;
    case TaskFinding::NegativeRadius:
      AppendText(line, "the radius is negative, so the disc is empty; ");
      AppendLengths(line, validation);
      break;
    case TaskFinding::Misjudged:
      AppendLengths(line, validation);
      // The 0.1% is fixed wording, not taken from the rules, so a changed tolerance must be
      // changed here too.
      AppendText(line, ": more than 0.1% apart, correct answers would be misjudged");
      break;
  }
  return line;
}
