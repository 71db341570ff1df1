#include "validation/validator_run.h"

#include <cstring>
#include <string_view>

#include "pictures/task_picture.h"
#include "process/arguments.h"
#include "process/exit_sequence.h"
#include "process/program_start.h"
#include "process/run_errors.h"
#include "process/system_set_up.h"
#include "textio/short_text.h"
#include "textio/text_file.h"
#include "textio/text_lines.h"
#include "validation/findings.h"
#include "validation/task_validation.h"

namespace {
constexpr std::uint8_t kValid = 42;
constexpr std::uint8_t kInvalid = 43;
constexpr std::uint8_t kFailed = 1;

// The argument after --svg: the name of the picture's file, when one is asked for.
std::int32_t pictureArgument = 0;

// Writes the picture of the task; a failure is the validator's own, told on standard error.
bool WritePicture(const TaskValidation& validation, const ShortText& finding) {
  const TaskFindings findings = FindingsToDraw(validation, View(finding));
  TextFile picture;
  AssignText(picture, ArgumentText(pictureArgument));
  OpenWithMode(picture, ModeOutput);
  DrawTask(picture, findings);
  CloseText(picture);
  if (IoStatus == 0) return true;
  const std::uint32_t error = IoStatus;
  IoStatus = 0;
  WriteProtocolLine(ErrorOutput, View(ReasonText("the picture could not be written", error)));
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

// Finds --svg FILE among the arguments. A name longer than a file name can be would be cut and
// name another file, so it is refused, as is --svg without a name.
bool FindPictureArgument() {
  for (std::int32_t i = 1; i <= ArgumentCount(); ++i) {
    if (View(ArgumentText(i)) != "--svg") continue;
    if (i == ArgumentCount()) return false;
    pictureArgument = i + 1;
    return std::strlen(ArgumentList.entries[pictureArgument]) <= ShortText::kCapacity;
  }
  return true;
}
}  // namespace

void RunValidator() {
  ConsoleProgram = true;
  InitialiseModules();
  if (!FindPictureArgument()) {
    WriteProtocolLine(ErrorOutput, "--svg needs the name of the picture's file, at most 255 bytes");
    IoStatus = 0;
    EndRun(kFailed);
  }
  ValidateTask(ShortText{}, Report);
}
