// What a judge meets that runs the Windows build: a Windows parent reads the whole run-time error
// number as the exit status, and under Wine the Unix side's files behave by Windows' rules or by
// none (a name that differs in case, a name that ends in a dot, a FIFO whose writer has not come,
// a writer's flock lock). Each is written down for judges; these hold the build to it.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

#include "support/checker_platform.h"
#include "support/checker_process.h"
#include "support/scratch_directory.h"
#include "support/wine_launch.h"

namespace {

const char* const kTask = "0 0\n3 0\n0 0 1\n";

std::string FirstLine(const std::string& text) {
  return text.substr(0, text.find('\n') + 1);
}

// cmd.exe runs the checker and echoes %ERRORLEVEL%, which is the exit code that
// GetExitCodeProcess gives: the whole run-time error number, above 255 too.
TEST(WindowsJudgeSideTest, AWindowsParentSeesTheWholeErrorNumber) {
  ScratchDirectory directory;
  const std::string task = directory.Write("task.txt", kTask);
  const std::string loop = directory.LinkLoop("first", "second");
  const std::string script =
      directory.Write("judge.bat", "@echo off\r\n\"" + WindowsPathOf(CheckerBinary()) + "\" \"" +
                                       WindowsPathOf(task) + "\" \"" + WindowsPathOf(loop) +
                                       "\"\r\necho status %ERRORLEVEL%\r\n");
  const CheckerOutcome run =
      RunLaunch({WINE_PROGRAM, {"wine", "cmd", "/c", WindowsPathOf(script)}});
  EXPECT_EQ(run.standardOutput.substr(0, 25), "Runtime error 1921 at 0x0") << run.standardOutput;
  EXPECT_NE(run.standardOutput.find("\r\nstatus 1921\r\n"), std::string::npos)
      << run.standardOutput;
}

// Where the exact name is missing, a name that differs only in case is judged; where both are
// there, the exact one.
TEST(WindowsJudgeSideTest, ANameOfAnotherCaseIsJudgedWhereTheExactOneIsMissing) {
  ScratchDirectory directory;
  const std::string task = directory.Write("task.txt", kTask);
  directory.Write("bob.out", "1\n");
  EXPECT_EQ(RunChecker({task, directory.PathOf("BOB.out")}).standardOutput, "Korras\r\n");
  directory.Write("BOB.out", "7\n");
  EXPECT_EQ(FirstLine(RunChecker({task, directory.PathOf("BOB.out")}).standardOutput),
            WrongAnswerLine(" 7.000000000000000E+000", " 1.000000000000000E+000"));
  EXPECT_EQ(RunChecker({task, directory.PathOf("bob.out")}).standardOutput, "Korras\r\n");
}

// Windows drops a name's trailing dot: the Unix file "answer." is never found.
TEST(WindowsJudgeSideTest, AUnixNameThatEndsInADotCannotBeOpened) {
  ScratchDirectory directory;
  const std::string task = directory.Write("task.txt", kTask);
  const CheckerOutcome run = RunChecker({task, directory.Write("answer.", "1\n")});
  EXPECT_EQ(run.standardOutput.substr(0, 22), "Runtime error 2 at 0x0") << run.standardOutput;
  EXPECT_EQ(run.exitStatus, 2);
}

// Wine opens a Unix FIFO without waiting for its writer, and the read finds no byte: the empty
// answer, 106, the contestant's fault. (On Linux the open waits for the writer.)
TEST(WindowsJudgeSideTest, AUnixFifoWhoseWriterHasNotComeReadsAsEmpty) {
  ScratchDirectory directory;
  const std::string task = directory.Write("task.txt", kTask);
  const std::string fifo = directory.PathOf("answer.fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const CheckerOutcome run = RunChecker({task, fifo});
  EXPECT_FALSE(run.timedOut);
  EXPECT_EQ(run.standardOutput.substr(0, 24), "Runtime error 106 at 0x0") << run.standardOutput;
  EXPECT_EQ(run.exitStatus, 106);
}

// A Unix writer that holds the answer under an exclusive flock lock keeps the Linux build out
// (5); Wine does not look at the lock, and the half-written answer is judged.
TEST(WindowsJudgeSideTest, AUnixWritersFlockLockIsNotSeen) {
  ScratchDirectory directory;
  const std::string task = directory.Write("task.txt", kTask);
  const std::string answer = directory.Write("answer.txt", "1.");
  const int writer = open(answer.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
  ASSERT_GE(writer, 0);
  ASSERT_EQ(flock(writer, LOCK_EX), 0);
  EXPECT_EQ(RunChecker({task, answer}).standardOutput, "Korras\r\n");
  close(writer);
}

}  // namespace
