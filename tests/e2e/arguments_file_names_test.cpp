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

std::string FirstLineOf(const std::string& text) {
  return text.substr(0, text.find('\n') + 1);
}

// Judges pass absolute paths deep in their own folders: a name is taken whole up to 4095 bytes,
// the kernel's own limit, and handed to the file calls as it is. Where those take less (the ANSI
// calls of Windows), a longer name is their refusal, 206, never a cut name that opens another
// file.
TEST(ArgumentFileNamesTest, NamesAreTakenWholeUpTo4095Bytes) {
  ScratchDirectory scratch;
  for (const std::size_t length : {255u, 256u, 300u, 1000u, 4095u}) {
    SCOPED_TRACE(length);
    const std::string answer = scratch.PathOfLength(length);
    const std::string task = answer.substr(0, answer.size() - 1) + "t";
    scratch.Write(task.substr(scratch.path().size() + 1), "0 0\n3 0\n0 0 1\n");
    scratch.Write(answer.substr(scratch.path().size() + 1), "2\n");
    // A name cut short would name a folder on the way, or no file: only the whole name opens it.
    const CheckerOutcome outcome = RunChecker({task, answer});
    if (length <= LongestPathOpened()) {
      EXPECT_EQ(outcome.standardOutput,
                WrongAnswerLine(" 2.000000000000000E+000", " 1.000000000000000E+000"));
      EXPECT_EQ(outcome.exitStatus, 0);
    } else {
      EXPECT_EQ(FirstLineOf(outcome.standardOutput).substr(0, 23), "Runtime error 206 at 0x");
      EXPECT_EQ(outcome.exitStatus, 206);
    }
  }
}

// Both names are looked at before any file is opened, so a missing task file does not hide a
// refused answer name.
TEST(ArgumentFileNamesTest, LongerNamesEndTheRunWith206BeforeAnyOpen) {
  ScratchDirectory scratch;
  const std::string task = scratch.Write("task.txt", "0 0\n3 0\n0 0 1\n");
  const std::string answer = scratch.Write("answer.txt", "1\n");
  std::string dots;
  while (dots.size() < 4200) dots += "./";
  struct Case {
    const char* what;
    std::string task;
    std::string answer;
  };
  const Case cases[] = {
      {"a missing answer of 4096 bytes", task, scratch.PathOfLength(4096)},
      {"4200 bytes of ./ for the answer", task, dots},
      {"a task name of 4096 bytes", scratch.PathOfLength(4096), answer},
      {"a long answer name and a missing task file", scratch.PathOf("missing.txt"),
       scratch.PathOfLength(4096)},
  };
  for (const Case& c : cases) {
    const CheckerOutcome outcome = RunChecker({c.task, c.answer});
    EXPECT_EQ(FirstLineOf(outcome.standardOutput).substr(0, 23), "Runtime error 206 at 0x")
        << c.what;
    EXPECT_EQ(outcome.exitStatus, 206) << c.what;
  }
}
}  // namespace
