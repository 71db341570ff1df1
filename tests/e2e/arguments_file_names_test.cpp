// File names as an organiser's shell hands them over: blanks, both quote characters, doubled
// quotes, backslashes, tabs and bytes above 127 reach the checker unchanged, and each name opens
// its own file. A backslash in a name is a path separator, so it is written as one on disk.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "support/checker_platform.h"
#include "support/checker_process.h"
#include "support/scratch_directory.h"

namespace {
// Writes the file that the name given to the checker stands for, unless the platform's file
// system cannot hold its name, and returns that name.
std::string WriteNamed(const ScratchDirectory& scratch, std::string name,
                       const std::string& contents) {
  const std::string given = scratch.PathOf(name);
  std::replace(name.begin(), name.end(), '\\', '/');
  if (!FileNameAllowed(name)) return given;
  name = FileNameOnDisk(name);
  std::filesystem::create_directories(std::filesystem::path(scratch.PathOf(name)).parent_path());
  scratch.Write(name, contents);
  return given;
}

// ERROR_INVALID_NAME: the platform refuses to open a name that its file system cannot hold.
constexpr int kInvalidName = 123;

const std::string kWrongAnswerLine =
    WrongAnswerLine(" 1.500000000000000E+000", " 1.000000000000000E+000");

struct FileNames {
  const char* what;
  const char* task;
  const char* answer;
};

const FileNames fileNames[] = {
    {"blanks and an apostrophe", "my tests/in 1.txt", "it's out.txt"},
    {"double quotes", "say \"hi\".txt", "\"quoted\""},
    {"single quotes", "'in'", "'' out ''"},
    {"doubled quotes of both kinds", "a\"\"b.txt", "a''b.txt"},
    {"quotes of both kinds mixed", "\"'\"'.txt", "'\"' \"'\".txt"},
    {"backslashes before quotes", "dir\\\"in\".txt", "dir\\'out'\\x"},
    {"tabs and a line feed", "tab\there.txt", "line\nfeed.txt"},
    {"bytes above 127", "v\x84ljund.txt", "\xff\x80 x"},
    {"leading and trailing blanks", "  in  ", " out "},
};

TEST(ArgumentFileNamesTest, EachNameReachesTheCheckerUnchanged) {
  ScratchDirectory scratch;
  for (const FileNames& names : fileNames) {
    SCOPED_TRACE(names.what);
    // The task gives the length 1 and the answer is 1.5: only the right files in the right order
    // give this line.
    const std::string task = WriteNamed(scratch, names.task, "0 0\n3 0\n0 0 1\n");
    const std::string answer = WriteNamed(scratch, names.answer, "1.5\n");
    const CheckerOutcome outcome = RunChecker({task, answer});
    if (FileNameAllowed(names.task) && FileNameAllowed(names.answer)) {
      EXPECT_EQ(outcome.standardOutput, kWrongAnswerLine);
      EXPECT_EQ(outcome.exitStatus, 0);
    } else {
      EXPECT_EQ(outcome.standardOutput.substr(0, 22), "Runtime error 123 at 0");
      EXPECT_EQ(outcome.exitStatus, kInvalidName);
    }
  }
}

// Names relative to the working directory, as typed at a shell prompt.
TEST(ArgumentFileNamesTest, RelativeNamesWithBlanksAndQuotes) {
  ScratchDirectory scratch;
  std::filesystem::create_directory(scratch.PathOf("my tests"));
  scratch.Write("my tests/in 1.txt", "0 0\n3 0\n0 0 1\n");
  scratch.Write("it's out.txt", "1\n");
  const std::filesystem::path saved = std::filesystem::current_path();
  std::filesystem::current_path(scratch.path());
  const CheckerOutcome outcome = RunChecker({"my tests/in 1.txt", "it's out.txt"});
  std::filesystem::current_path(saved);
  EXPECT_EQ(outcome.standardOutput, "Korras\r\n");
  EXPECT_EQ(outcome.exitStatus, 0);
}
}  // namespace
