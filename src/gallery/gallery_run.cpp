/*
 * Runs the gallery command from its arguments to its exit status. Options and paths are read in
 * one pass that gathers the test files as it goes; the tests are then sorted, and each is
 * validated and drawn before the page is written from the stored results. Sorting must come first,
 * because a test's place names its picture and its links. Input and output report through the
 * shared IoStatus, which is copied and cleared before a message is written.
 */
#include "gallery/gallery_run.h"

#include <string_view>

#include "gallery/gallery_exit_status.h"
#include "gallery/gallery_page.h"
#include "gallery/gallery_tests.h"
#include "pictures/task_picture.h"
#include "platform/os_folders.h"
#include "platform/run_error_numbers.h"
#include "process/arguments.h"
#include "process/exit_sequence.h"
#include "process/program_start.h"
#include "process/run_errors.h"
#include "process/system_set_up.h"
#include "textio/short_text.h"
#include "textio/text_file.h"
#include "textio/text_lines.h"
#include "textio/text_writing.h"
#include "validation/findings.h"
#include "validation/task_validation.h"
#include "validation/validator_options.h"

namespace {
constexpr std::string_view kProgram = "checker-gallery";
constexpr std::string_view kUsage =
    "usage: checker-gallery [--output FILE] [--lenient] [--integers] [--coordinates MIN MAX] "
    "[--radius MIN MAX] PATH...";
constexpr std::string_view kDefaultOutput = "gallery.html";
constexpr std::string_view kPageEnding = ".html";
constexpr std::string_view kFolderEnding = "-pictures";

GalleryTests tests = {};
// The validator's rules, from its options among the gallery's.
ValidationRules rules;

// An error of 0 means that there is no number to report, and the line ends after the detail.
void Say(std::string_view what, std::string_view detail, std::uint32_t error) {
  ShortText line = MakeShortText("checker-gallery: ");
  AppendText(line, what);
  AppendText(line, detail);
  if (error != 0) {
    AppendText(line, ": run-time error ");
    AppendInteger(line, static_cast<std::int32_t>(error));
  }
  WriteLineQuietly(ErrorOutput, View(line));
}

// Never returns, so callers need no path of their own after a failure.
[[noreturn]] void Stop(std::uint8_t status, std::string_view what, std::string_view detail,
                       std::uint32_t error) {
  Say(what, detail, error);
  EndRun(status);
}

[[noreturn]] void StopWithUsage() {
  WriteLineQuietly(ErrorOutput, kUsage);
  EndRun(kGalleryUsage);
}

// The folder of the full pictures: the page's name without .html, and -pictures.
ShortText PicturesFolder(const ShortText& page) {
  // "out/report.html" gives "out/report-pictures", and a name without the ending, such as
  // "report", gives "report-pictures".
  std::string_view name = View(page);
  if (EndsWith(name, kPageEnding)) name = {name.data(), name.size() - kPageEnding.size()};
  ShortText folder = MakeShortText(name);
  AppendText(folder, kFolderEnding);
  return folder;
}

// The page and the pictures' folder lie side by side, so the page's links need the last part
// alone: with "out/report-pictures" a browser would look for a second "out" inside the first.
std::string_view LastPart(std::string_view path) {
  const std::size_t start = NameStart(path);
  return {path.data() + start, path.size() - start};
}

void OpenForWriting(TextFile& file, const ShortText& name) {
  AssignText(file, View(name));
  OpenWithMode(file, ModeOutput);
}

void WritePicture(const ShortText& folder, std::int32_t number, const GalleryTest& test,
                  const ShortText& finding) {
  const ShortText name = PictureName(View(folder), number);
  TextFile picture;
  OpenForWriting(picture, name);
  DrawTask(picture, test.validation, View(finding));
  CloseText(picture);
  // Checked once, after the close, to cover opening, drawing and closing together.
  if (IoStatus != 0) {
    const std::uint32_t error = IoStatus;
    IoStatus = 0;
    Stop(kGalleryWriteFailed, "the picture could not be written: ", View(name), error);
  }
}

// A count of tests done, over itself on a terminal.
void ShowProgress(std::int32_t done, std::int32_t count) {
  // The carriage return lets each count overwrite the one before. The line never gets shorter as
  // done grows, so no old characters are left at its end.
  ShortText line = MakeShortText("\rchecker-gallery: ");
  AppendInteger(line, done);
  AppendText(line, " of ");
  AppendInteger(line, count);
  AppendText(line, " tests");
  WriteText(0, ErrorOutput, line);
  if (done == count) WriteText(0, ErrorOutput, MakeShortText("\n"));
  // The line has no newline until the last test, so the buffer is written out by hand to make the
  // count appear.
  if (IoStatus == 0) WriteOutBuffer(ErrorOutput);
  // A failure to show progress is dropped; left standing, it would be taken for a failure of the
  // next picture.
  IoStatus = 0;
}

// The tests' names, and the names joined from them, are kept in ShortTexts.
bool FitsShortText(std::string_view name) {
  return name.size() <= static_cast<std::size_t>(ShortText::kCapacity);
}

void CollectPath(std::int32_t argument) {
  const std::string_view name = FileNameArgument(argument);
  if (IoStatus != 0 || !FitsShortText(name)) {
    IoStatus = 0;
    Stop(kGalleryPathFailed, "a path is longer than 255 bytes", "", 0);
  }
  const ShortText path = MakeShortText(name);
  CollectionFailure failure;
  // Past this line every branch ends the run, so one bad path stops the whole gallery.
  if (CollectTests(tests, path, failure)) return;
  if (failure.error == RunError::kFileNotFound || failure.error == RunError::kPathNotFound) {
    Stop(kGalleryPathFailed, View(failure.name), ": no such file or folder", 0);
  }
  // A failure without an error number is how the collector reports a name too long to keep.
  if (failure.error == 0) {
    Stop(kGalleryPathFailed, View(failure.name), ": the name is longer than 255 bytes", 0);
  }
  Stop(kGalleryPathFailed, View(failure.name), ": cannot be read", failure.error);
}

bool StandardErrorIsTerminal() {
  return IsTerminal(StandardStreamHandle(StandardStream::kError));
}

}  // namespace

// Leaves through EndRun on every path and does not return to its caller.
void RunGallery() {
  ConsoleProgram = true;
  InitialiseModules();

  // Options may stand anywhere before "--"; every other argument is a path.
  ShortText page = MakeShortText(kDefaultOutput);
  std::int32_t pathCount = 0;
  bool optionsOver = false;
  // Paths are collected as they are met, so a bad path ends the run before the options after it
  // are read.
  for (std::int32_t i = 1; i <= ArgumentCount(); ++i) {
    const ShortText argumentText = ArgumentText(i);
    const std::string_view argument = View(argumentText);
    if (!optionsOver && argument == "--") {
      // The first "--" is dropped; a second one is taken as a path.
      optionsOver = true;
    } else if (!optionsOver && argument == "--output") {
      // As the last argument, --output has no name to take; the empty one stands in and is refused
      // below.
      const std::string_view name = i < ArgumentCount() ? FileNameArgument(++i) : "";
      page = MakeShortText(name);
      if (IoStatus != 0 || name.empty() || !FitsShortText(name)) {
        IoStatus = 0;
        Stop(kGalleryUsage, "--output needs a file name of at most 255 bytes", "", 0);
      }
    } else if (!optionsOver && argument == "--help") {
      WriteLineQuietly(ConsoleOutput, kUsage);
      WriteLineQuietly(ConsoleOutput, "The manual: checker-gallery(1).");
      EndRun(kGalleryAllValid);
    } else if (!optionsOver && argument == "--version") {
      WriteLineQuietly(ConsoleOutput, "checker-gallery " CHECKER_VERSION);
      EndRun(kGalleryAllValid);
    } else if (bool failed = false; !optionsOver && ReadRuleOption(i, rules, failed, kProgram)) {
      if (failed) StopWithUsage();
    } else if (!optionsOver && argument.size() > 1 && argument.front() == '-') {
      // A lone "-" does not come here but is taken as a path.
      Say("unknown option ", argument, 0);
      StopWithUsage();
    } else {
      ++pathCount;
      CollectPath(i);
    }
  }
  // No path at all is a usage error, while paths that hold no tests are a path failure with its
  // own status.
  if (pathCount == 0) StopWithUsage();
  if (tests.count == 0) Stop(kGalleryPathFailed, "no task files (*.in) in the paths given", "", 0);
  SortTests(tests);

  // Nothing has been written up to here, so a wrong argument leaves no folder or page behind.
  const ShortText folder = PicturesFolder(page);
  if (const OsError error = MakeFolder(Terminated(folder).bytes); error != 0) {
    Stop(kGalleryWriteFailed, "the pictures' folder could not be made: ", View(folder), error);
  }

  const bool progress = StandardErrorIsTerminal();
  for (std::int32_t i = 0; i < tests.count; ++i) {
    GalleryTest& test = tests.tests[i];
    ValidateTask(test.path, rules, test.validation);
    if (!IsMalformed(test.validation.finding)) {
      // The kind is worked out from the task, which a malformed file does not properly give; the
      // page leaves the kind blank for those.
      test.kind = KindOfTest(test.validation.task, InsidePart(test.validation.task));
    }
    WritePicture(folder, i + 1, test, FindingText(test.validation, rules));
    if (progress) ShowProgress(i + 1, tests.count);
  }

  // The page comes last because its counts need every finding, and by then the pictures it links
  // to exist.
  TextFile output;
  OpenForWriting(output, page);
  WriteGalleryPage(output, tests, LastPart(View(folder)));
  CloseText(output);
  if (IoStatus != 0) {
    const std::uint32_t error = IoStatus;
    IoStatus = 0;
    Stop(kGalleryWriteFailed, "the page could not be written: ", View(page), error);
  }
  ShortText summary = MakeShortText(View(page));
  AppendText(summary, ": ");
  AppendText(summary, View(CountsLine(tests)));
  WriteLineQuietly(ConsoleOutput, View(summary));
  EndRun(InvalidCount(tests) == 0 ? kGalleryAllValid : kGallerySomeInvalid);
}
