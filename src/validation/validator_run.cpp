#include "validation/validator_run.h"

#include <string_view>

#include "pictures/task_picture.h"
#include "platform/run_error_numbers.h"
#include "process/arguments.h"
#include "process/exit_sequence.h"
#include "process/program_start.h"
#include "process/run_errors.h"
#include "process/system_set_up.h"
#include "textio/short_text.h"
#include "textio/text_file.h"
#include "textio/text_lines.h"
#include "validation/task_validation.h"

namespace {
constexpr std::uint8_t kValid = 42;
constexpr std::uint8_t kInvalid = 43;
constexpr std::uint8_t kFailed = 1;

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

// The argument after --svg: the name of the picture's file, when one is asked for.
std::int32_t pictureArgument = 0;
std::string_view pictureName;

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

// Writes the picture of the task; a failure is the validator's own, told on standard error.
bool WritePicture(const TaskValidation& validation, const ShortText& finding) {
  const TaskFindings findings = {StandingOf(validation.finding),
                                 validation.task,
                                 validation.numbersRead,
                                 validation.errorNumber,
                                 validation.checkerLength,
                                 validation.trueLength,
                                 View(finding)};
  TextFile picture;
  AssignText(picture, pictureName);
  OpenWithMode(picture, ModeOutput);
  const bool notRegular = LastOpenRefusal == OpenRefusal::kNotRegularFile;
  DrawTask(picture, findings);
  CloseText(picture);
  if (IoStatus == 0) return true;
  const std::uint32_t error = IoStatus;
  IoStatus = 0;
  // The picture is written afresh into a regular file only; what stands under its name instead
  // is told.
  ShortText what = MakeShortText("the picture could not be written");
  if (notRegular) {
    AppendText(what, ": its name is not a regular file but a link, a pipe, a device or a folder");
  }
  WriteProtocolLine(ErrorOutput, View(ReasonText(View(what), error)));
  IoStatus = 0;
  return false;
}

std::uint8_t Report(const TaskValidation& validation) {
  const ShortText finding = FindingText(validation);
  const bool pictureWritten = pictureArgument == 0 || WritePicture(validation, finding);
  WriteProtocolLine(ConsoleOutput, View(finding));
  if (IoStatus != 0 || validation.finding == TaskFinding::Unreadable || !pictureWritten) {
    IoStatus = 0;
    return kFailed;
  }
  return validation.valid ? kValid : kInvalid;
}

// Finds --svg FILE among the arguments, the name taken whole. A name longer than a file name can
// be would be cut and name another file, and one whose characters the code page lacks would name
// a look-alike: it is refused (IoStatus 206 or 123), as is --svg without a name.
bool FindPictureArgument() {
  for (std::int32_t i = 1; i <= ArgumentCount(); ++i) {
    if (View(ArgumentText(i)) != "--svg") continue;
    if (i == ArgumentCount()) return false;
    pictureArgument = i + 1;
    pictureName = FileNameArgument(pictureArgument);
    return IoStatus == 0;
  }
  return true;
}
}  // namespace

void RunValidator() {
  ConsoleProgram = true;
  InitialiseModules();
  if (!FindPictureArgument()) {
    const bool notAsGiven = IoStatus == RunError::kInvalidName;
    IoStatus = 0;
    WriteProtocolLine(ErrorOutput, notAsGiven ? "the picture's name is not the one given: the code "
                                                "page lacks a character of it"
                                              : "--svg needs the name of the picture's file, at "
                                                "most 4095 bytes");
    IoStatus = 0;
    EndRun(kFailed);
  }
  ValidateTask({}, Report);
}
