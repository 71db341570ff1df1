/*
 * Takes the validator from its command line to its exit status in two walks over the arguments.
 * The first fills the options, and misuse, help and version end the run before a task is read. The
 * second calls ValidateFileArgument for each file, which leads to Validate; without files,
 * Validate runs once on standard input. Errors travel in IoStatus: Succeeded turns a pending one
 * into a line on standard error and clears it for the next step. Meanwhile runStatus gathers the
 * worst outcome so far and becomes the exit status.
 */
#include "validation/validator_run.h"

#include "pictures/task_picture.h"
#include "platform/run_error_numbers.h"
#include "process/arguments.h"
#include "process/exit_sequence.h"
#include "process/program_start.h"
#include "process/run_errors.h"
#include "process/system_set_up.h"
#include "textio/short_text.h"
#include "textio/text_file.h"
#include "textio/text_file_handles.h"
#include "textio/text_lines.h"
#include "textio/text_writing.h"
#include "validation/answer_text.h"
#include "validation/findings.h"
#include "validation/task_validation.h"
#include "validation/validator_options.h"

namespace {
constexpr std::uint8_t kValid = 42;
constexpr std::uint8_t kInvalid = 43;
constexpr std::uint8_t kFailed = 1;

constexpr std::string_view kHelp[] = {
    "Usage: checker-validate [OPTIONS] [FILE...]",
    "Tells whether the checker judges correct answers to each task file correctly: the file in",
    "the task's layout, the checker's length within 0.1% of the true length. Exit status 42 when",
    "every task is valid, 43 when one is not, 1 when a file cannot be read or written. Without",
    "files, the task on standard input.",
    "  --lenient              whatever the checker reads, instead of the task's exact layout",
    "  --coordinates MIN MAX  every coordinate within MIN to MAX",
    "  --radius MIN MAX       the radius within MIN to MAX",
    "  --integers             every number written as an integer",
    "  --answer               the true length, as an answer file's text: on standard output, or",
    "                         NAME.ans beside each NAME.in (the finding then on standard error)",
    "  --force                with --answer, answer files are written over",
    "  --svg FILE             a picture of the task (one task only)",
    "  --help, --version      this text, the version",
    "Other options, and bare arguments that name no file, are named on standard error and",
    "ignored; after --, every argument is a file. The manual: checker-validate(1).",
};

ValidatorOptions options;
// One object serves every task in turn, so a task's picture and answer must be written before the
// next task is validated.
TaskValidation validation;
std::uint8_t runStatus = kValid;

// Keeps the worst status, which is not the largest number: 1 beats 43, and 43 beats 42. Files that
// give 42, 43, 1, 43 leave 1, and passing kValid changes nothing.
void Worsen(std::uint8_t status) {
  if (status == kFailed || (status == kInvalid && runStatus == kValid)) runStatus = status;
}

// Takes a pending error as the validator's own failure: what failed goes to standard error.
bool Succeeded(std::string_view what, std::string_view name) {
  if (IoStatus == 0) return true;
  // Saved before the reset because the reason below needs it. Left pending, the error would be
  // blamed on the next step that is checked.
  const std::uint32_t error = IoStatus;
  IoStatus = 0;
  // The name stands directly before the reason, so callers that pass a name begin their text with
  // ": ", and the others pass an empty name.
  ShortText line = MakeShortText(name);
  AppendText(line, View(ReasonText(what, error)));
  WriteLineQuietly(ErrorOutput, View(line));
  Worsen(kFailed);
  return false;
}

// A failure here is told and makes the status 1, but Validate still goes on to write the finding.
void WritePicture(const ShortText& finding) {
  TextFile picture;
  AssignText(picture, View(options.pictureName));
  OpenWithMode(picture, ModeOutput);
  // The picture is written afresh into a regular file only; what stands under its name instead
  // is told.
  const bool notRegular = LastOpenRefusal == OpenRefusal::kNotRegularFile;
  DrawTask(picture, validation, View(finding));
  CloseText(picture);
  Succeeded(notRegular ? "the picture could not be written: its name is not a regular file but a "
                         "link, a pipe, a device or a folder"
                       : "the picture could not be written",
            "");
}

// The finding line, after the file's name and ": " when there is one.
void WriteFinding(TextFile& file, const ShortText& name, const ShortText& finding) {
  if (name.length != 0) {
    WriteText(0, file, name);
    WriteText(0, file, MakeShortText(": "));
  }
  WriteProtocolLine(file, View(finding));
}

// NAME.ans for NAME.in, FILE.ans for any other FILE.
ShortText AnswerFileName(const ShortText& taskName) {
  std::string_view stem = View(taskName);
  // The length test keeps a file called just .in whole, which gives .in.ans; a.in gives a.ans, and
  // a.txt gives a.txt.ans.
  if (stem.size() > 3 && stem.substr(stem.size() - 3) == ".in") stem.remove_suffix(3);
  ShortText name = MakeShortText(stem);
  AppendText(name, ".ans");
  return name;
}

// The answer file beside the task file, never over an existing one without --force.
void WriteAnswerFile(const ShortText& taskName) {
  const ShortText name = AnswerFileName(taskName);
  // A name that was cut to fit would have exactly this length too, so a full one is refused before
  // any file is opened.
  if (name.length == ShortText::kCapacity) {
    ShortText line = MakeShortText(View(taskName));
    AppendText(line, ": the answer file's name would be longer than 255 bytes");
    WriteLineQuietly(ErrorOutput, View(line));
    Worsen(kFailed);
    return;
  }
  TextFile answer;
  AssignText(answer, View(name));
  if (!options.force) {
    OpenForReading(answer);
    const bool exists = IoStatus == 0;
    if (exists) CloseText(answer);
    // Failing to open is the expected case when no answer file stands there yet; the error is
    // cleared so that it is not reported below as a failed write.
    IoStatus = 0;
    if (exists) {
      ShortText line = MakeShortText(View(name));
      AppendText(line, ": exists, and is kept (--force writes over it)");
      WriteLineQuietly(ErrorOutput, View(line));
      // Keeping the old file means the requested answer was not written, so the run ends with 1
      // even if the task is valid.
      Worsen(kFailed);
      return;
    }
    AssignText(answer, View(name));
  }
  OpenWithMode(answer, ModeOutput);
  WriteProtocolLine(answer, View(ShortestDecimal(validation.answer)));
  CloseText(answer);
  Succeeded(": the answer file could not be written", View(name));
}

// One task: the finding (or, with --answer on standard input, the answer), the picture and the
// answer file.
void Validate(const ShortText& fileName, const ShortText& shownName) {
  ValidateTask(fileName, options.rules, validation);
  const ShortText finding = FindingText(validation, options.rules);
  if (options.picture) WritePicture(finding);
  // Only --answer on standard input moves the finding to standard error, which leaves the answer
  // alone on standard output. A named task's answer has its own file, so its finding can stay.
  const bool toStandardOutput = !options.answer || shownName.length != 0;
  WriteFinding(toStandardOutput ? ConsoleOutput : ErrorOutput, shownName, finding);
  Succeeded("the finding could not be written", "");
  if (options.answer && validation.answerKnown) {
    if (shownName.length == 0) {
      WriteProtocolLine(ConsoleOutput, View(ShortestDecimal(validation.answer)));
      Succeeded("the answer could not be written", "");
    } else {
      WriteAnswerFile(fileName);
    }
  }
  if (validation.finding == TaskFinding::Unreadable) {
    Worsen(kFailed);
  } else {
    // A 1 recorded by a failed write above survives this call.
    Worsen(validation.finding == TaskFinding::Valid ? kValid : kInvalid);
  }
}

void ValidateFileArgument(std::int32_t index) {
  const ShortText shown = ArgumentText(index);
  const ShortText name = ValidatorFileName(index);
  if (IoStatus != 0) {
    // The message is chosen from IoStatus before Succeeded clears it. Only this argument is given
    // up; the walk goes on to the next one.
    Succeeded(IoStatus == RunError::kInvalidName
                  ? ": the file's name is not the one given: the code page lacks a character of it"
                  : ": the file's name is longer than 255 bytes",
              View(shown));
    return;
  }
  // An empty shown name means standard input to Validate and WriteFinding, so an empty argument is
  // shown as two quotes instead.
  Validate(name, shown.length != 0 ? shown : MakeShortText("''"));
}

void WriteLines(TextFile& file, const std::string_view* lines, std::int32_t count) {
  for (std::int32_t i = 0; i < count; ++i) WriteProtocolLine(file, lines[i]);
  // A failed write of the help or version text is dropped, and the caller still asks for status 0.
  IoStatus = 0;
}

}  // namespace

void RunValidator() {
  ConsoleProgram = true;
  InitialiseModules();
  // Comes before the help test, so --help beside a --radius without its numbers gives 1, not 0.
  if (!ReadValidatorOptions(options, nullptr)) EndRun(kFailed);
  if (options.help) {
    WriteLines(ConsoleOutput, kHelp, sizeof kHelp / sizeof kHelp[0]);
    EndRun(0);
  }
  if (options.version) {
    const std::string_view version = "checker-validate " CHECKER_VERSION;
    WriteLines(ConsoleOutput, &version, 1);
    EndRun(0);
  }
  // Every task would be drawn into the same picture file, so several are refused before the first
  // is read.
  if (options.picture && options.fileCount > 1) {
    WriteLineQuietly(ErrorOutput, "checker-validate: --svg draws one task, not several");
    EndRun(kFailed);
  }
  // Ignored words do not count: with only max_n 1000 given, and no files of those names, the task
  // is read from standard input.
  if (options.fileCount == 0) {
    // A terminal would be read for ever: a task comes from a file or a pipe.
    if (IsCharacterDevice(StandardInputHandle)) {
      WriteLineQuietly(ErrorOutput,
                       "checker-validate: no task file named, and standard input is a device, "
                       "not a task file (see --help)");
      EndRun(kFailed);
    }
    Validate(ShortText{}, ShortText{});
  } else {
    ReadValidatorOptions(options, ValidateFileArgument);
  }
  EndRun(runStatus);
}
