#include "validation/findings.h"

#include "textio/text_lines.h"

namespace {
constexpr std::string_view kNumberNames[] = {"the x of the first end point",
                                             "the y of the first end point",
                                             "the x of the second end point",
                                             "the y of the second end point",
                                             "the x of the centre",
                                             "the y of the centre",
                                             "the radius"};

void AppendFailedNumber(ShortText& line, const TaskValidation& validation) {
  AppendText(line, "number ");
  AppendInteger(line, validation.numbersRead + 1);
  AppendText(line, " (");
  AppendText(line, kNumberNames[validation.numbersRead]);
  AppendText(line, ")");
}

void AppendLengths(ShortText& line, const TaskValidation& validation) {
  AppendText(line, "the checker's length ");
  AppendReal(line, validation.checkerLength);
  AppendText(line, ", the true length ");
  AppendReal(line, validation.trueLength);
}

}  // namespace

ShortText FindingText(const TaskValidation& validation) {
  ShortText line = MakeShortText(validation.valid ? "valid: " : "invalid: ");
  switch (validation.finding) {
    case TaskFinding::Valid:
      AppendLengths(line, validation);
      break;
    case TaskFinding::Unreadable:
      return ReasonText("the task file could not be read", validation.errorNumber);
    case TaskFinding::MalformedNumber:
      AppendFailedNumber(line, validation);
      AppendText(line, View(ReasonText(" is malformed or missing", validation.errorNumber)));
      break;
    case TaskFinding::NumberTooLarge:
      AppendFailedNumber(line, validation);
      AppendText(line,
                 View(ReasonText(" is beyond the range of a double", validation.errorNumber)));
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
      AppendText(line, ": more than 0.1% apart, correct answers would be misjudged");
      break;
  }
  return line;
}

TaskStanding StandingOf(TaskFinding finding) {
  switch (finding) {
    case TaskFinding::Valid:
      return TaskStanding::Valid;
    case TaskFinding::Unreadable:
    case TaskFinding::MalformedNumber:
    case TaskFinding::NumberTooLarge:
      return TaskStanding::Malformed;
    case TaskFinding::ComputationFailed:
      return TaskStanding::CheckerFails;
    case TaskFinding::NegativeRadius:
      return TaskStanding::NegativeRadius;
    case TaskFinding::Misjudged:
      break;
  }
  return TaskStanding::IllConditioned;
}

TaskFindings FindingsToDraw(const TaskValidation& validation, std::string_view reason) {
  TaskFindings findings{};
  findings.standing = StandingOf(validation.finding);
  findings.task = validation.task;
  findings.numbersRead = validation.numbersRead;
  findings.errorNumber = validation.errorNumber;
  findings.checkerLength = validation.checkerLength;
  findings.trueLength = validation.trueLength;
  findings.reason = reason;
  return findings;
}
