// Where the verdict goes: a file receives the line whole, and an output that refuses it (a full
// device, a pipe that the judge has closed) ends the run with 101 and no verdict.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "support/checker_process.h"
#include "support/scratch_directory.h"

namespace {

// Runs the checker with its standard output sent to a descriptor that the test opened, and looks
// at what arrives there and how the run ends. SetUp writes a task of length 1 with a wrong answer
// (1.5) and a right one (1), which the tests share. Each test closes its descriptor after the run.
class WritingOutputTest : public testing::Test {
 protected:
  void SetUp() override {
    task_ = scratch_.Write("task.txt", "0 0\n3 0\n0 0 1\n");
    wrongAnswer_ = scratch_.Write("wrong.txt", "1.5\n");
    rightAnswer_ = scratch_.Write("right.txt", "1\n");
  }

  ScratchDirectory scratch_;
  std::string task_;
  std::string wrongAnswer_;
  std::string rightAnswer_;
};

TEST_F(WritingOutputTest, FileReceivesTheVerdictLineWhole) {
  const std::string path = scratch_.PathOf("verdict.txt");
  const int output = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  ASSERT_GE(output, 0);
  const CheckerOutcome outcome = RunCheckerWithOutput({task_, wrongAnswer_}, output);
  close(output);
  EXPECT_EQ(ContentsOf(path),
            WrongAnswerLine(" 1.500000000000000E+000", " 1.000000000000000E+000"));
  EXPECT_EQ(outcome.exitStatus, 0);
}

TEST_F(WritingOutputTest, FullDeviceEndsTheRunWith101) {
  const int output = open("/dev/full", O_WRONLY | O_CLOEXEC);
  ASSERT_GE(output, 0);
  // Both verdicts are tried, since each has its own text to write. /dev/full opens normally and
  // refuses only the write, so the failure comes when the verdict is put out.
  for (const std::string& answer : {wrongAnswer_, rightAnswer_}) {
    const CheckerOutcome outcome = RunCheckerWithOutput({task_, answer}, output);
    EXPECT_EQ(outcome.exitStatus, 101) << answer;
    EXPECT_EQ(outcome.standardError, "");
  }
  close(output);
}

TEST_F(WritingOutputTest, ClosedPipeEndsTheRunWith101NotWithASignal) {
  for (const std::string& answer : {wrongAnswer_, rightAnswer_}) {
    int ends[2];
    ASSERT_EQ(pipe2(ends, O_CLOEXEC), 0);
    // With no reader left, a write raises SIGPIPE or fails with EPIPE; an open read end would let
    // the short verdict fit into the pipe's buffer.
    close(ends[0]);
    const CheckerOutcome outcome = RunCheckerWithOutput({task_, answer}, ends[1]);
    close(ends[1]);
    EXPECT_EQ(outcome.exitStatus, 101) << answer;
    EXPECT_EQ(outcome.standardError, "");
  }
}

}  // namespace
