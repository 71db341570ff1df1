// How the Windows build finds a file by its name, where Windows differs from Linux: names match
// without regard to case, `..` is undone by name before any folder is looked at, a colon stands
// for a drive or a file's stream, a trailing backslash is no name at all, and `//host/...` is a
// network path. The error codes that the platform gives pass through as they are: the run-time
// error number can exceed 255, and the exit status under Wine is then its low byte.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/checker_platform.h"
#include "support/checker_process.h"
#include "support/scratch_directory.h"
#include "support/wine_launch.h"

namespace {

const char* const kTask = "0 0\n3 0\n0 0 1\n";

void ExpectRunTimeError(const CheckerOutcome& outcome, int errorNumber, int exitStatus) {
  const std::string firstLine = "Runtime error " + std::to_string(errorNumber) + " at 0x";
  EXPECT_EQ(outcome.standardOutput.substr(0, firstLine.size()), firstLine)
      << outcome.standardOutput;
  EXPECT_EQ(outcome.exitStatus, exitStatus);
}

struct Case {
  const char* what;
  const char* answer;  // after the scratch directory's path and a slash, unless it names a drive
  int errorNumber;     // 0: the answer file answer.txt is read and judged correct
};

const Case cases[] = {
    {"names match without regard to case", "ANSWER.TXT", 0},
    {"`..` is undone by name: the missing folder is never looked at", "nodir\\..\\answer.txt", 0},
    {"a trailing backslash", "answer.txt\\", 123},
    {"a colon after a file's name, a stream of it", "answer.txt:x", 2},
    {"a colon in a folder's name", "no:dir\\answer.txt", 3},
    {"a Unix name with a colon in it: Wine finds the file", "x:y.txt", 0},
    {"a drive that is not there", "q:\\answer.txt", 2},
    {"a drive that is not there, and a folder on it", "q:\\nodir\\answer.txt", 3},
    {"a drive letter and a relative name", "q:answer.txt", 2},
};

TEST(WindowsFileNamesTest, NamesAreResolvedByThePlatformsRules) {
  ScratchDirectory directory;
  const std::string task = directory.Write("task.txt", kTask);
  directory.Write("answer.txt", "1\n");
  directory.Write("x:y.txt", "1\n");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string answer = c.answer[0] == 'q' ? c.answer : directory.PathOf(c.answer);
    const CheckerOutcome outcome = RunChecker({task, answer});
    if (c.errorNumber == 0) {
      EXPECT_EQ(outcome.standardOutput, "Korras\r\n");
      EXPECT_EQ(outcome.exitStatus, 0);
    } else {
      ExpectRunTimeError(outcome, c.errorNumber, c.errorNumber);
    }
  }
}

// A folder path through the device namespace is a file like any other; only a name that stands
// for a device or a whole volume there is refused.
TEST(WindowsFileNamesTest, AFolderPathThroughTheDeviceNamespaceIsAFile) {
  ScratchDirectory directory;
  const std::string task = directory.Write("task.txt", kTask);
  directory.Write("answer.txt", "1\n");
  for (const char* prefix : {"\\\\?\\", "\\\\.\\", "//?/"}) {
    SCOPED_TRACE(prefix);
    const CheckerOutcome outcome = RunChecker(
        {prefix + WindowsPathOf(task), prefix + WindowsPathOf(directory.PathOf("answer.txt"))});
    EXPECT_EQ(outcome.standardOutput, "Korras\r\n");
    EXPECT_EQ(outcome.exitStatus, 0);
  }
}

// Wine has no network: a server that cannot be reached is a path that is not found.
TEST(WindowsFileNamesTest, ANetworkPathWithoutANetworkIsAPathNotFound) {
  ScratchDirectory directory;
  const std::string task = directory.Write("task.txt", kTask);
  for (const char* name : {"//host/share/answer.txt", "\\\\host\\share\\answer.txt"}) {
    SCOPED_TRACE(name);
    ExpectRunTimeError(RunChecker({task, name}), 3, 3);
  }
}

TEST(WindowsErrorNumbersTest, ASymbolicLinkLoopGives1921AndTheExitStatus129) {
  ScratchDirectory directory;
  const std::string task = directory.Write("task.txt", kTask);
  const std::string loop = directory.LinkLoop("first", "second");
  ExpectRunTimeError(RunChecker({task, loop}), 1921, 1921 % 256);
  ExpectRunTimeError(RunChecker({loop, task}), 1921, 1921 % 256);
}

TEST(WindowsErrorNumbersTest, ASocketGives433AndTheExitStatus177) {
  ScratchDirectory directory;
  const std::string task = directory.Write("task.txt", kTask);
  ExpectRunTimeError(RunChecker({task, directory.Socket("socket")}), 433, 433 % 256);
}

// A program that runs on a terminal has a console under Wine: the console's names open it, and
// it is refused as every device is (without one they cannot be opened: DeviceNamesIn).
TEST(WindowsDeviceNamesTest, TheConsoleIsRefusedWhereThereIsOne) {
  ScratchDirectory directory;
  const std::string task = directory.Write("task.txt", kTask);
  for (const char* name : {"con.txt", "CONIN$"}) {
    SCOPED_TRACE(name);
    const CheckerOutcome outcome = RunProgramOnTerminal(CheckerBinary(), {"checker", task, name});
    const std::string firstLine = "Runtime error 5 at 0x";
    EXPECT_EQ(TextOnTerminal(outcome.standardOutput).substr(0, firstLine.size()), firstLine);
    EXPECT_EQ(outcome.exitStatus, 5);
  }
}

// A process that deletes the file holds it until it lets go: the checker's open meets it (5);
// once it has let go, the file is gone (2).
TEST(WindowsErrorNumbersTest, AFileBeingDeletedGives5ThenIsGone) {
  ScratchDirectory directory;
  const std::string task = directory.Write("task.txt", kTask);
  const std::string answer = directory.Write("answer.txt", "1\n");
  {
    const FileHeldElsewhere deleter(answer, FileHeldElsewhere::Holder::Deleter);
    ASSERT_TRUE(deleter.held());
    ExpectRunTimeError(RunChecker({task, answer}), 5, 5);
  }
  ExpectRunTimeError(RunChecker({task, answer}), 2, 2);
}

}  // namespace
