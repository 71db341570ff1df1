// What others can leave where the programs read and write, on Linux: a symbolic link, a pipe, a
// device or a folder planted under the name of a file that a program writes afresh (the judge
// message in a feedback folder, testlib's result file, the validator's picture) is neither
// followed nor waited on, and the run ends as the judging system's failure, saying why; and a
// lock that the contestant's program took on its own output is the contestant's doing.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/judging_programs.h"
#include "support/checker_process.h"
#include "support/scratch_directory.h"
#include "support/test_names.h"

namespace {

const char* const kTask = "0 0\n3 0\n0 0 1\n";  // the length 1
const std::string kNotRegular =
    ": its name is not a regular file but a link, a pipe, a device or a folder: run-time error 5\n";

// What stands under the name that a program is to write.
enum class Planted { kLinkOut, kDanglingLink, kPipe, kFolder, kDevice };

struct PlantCase {
  const char* name;
  Planted planted;
};

const PlantCase plants[] = {
    {"a link to a file outside", Planted::kLinkOut},
    {"a link to a name not there", Planted::kDanglingLink},
    {"a pipe that nobody reads", Planted::kPipe},
    {"a folder", Planted::kFolder},
    {"a link to the null device", Planted::kDevice},
};

class PlantedFileTest : public testing::TestWithParam<PlantCase> {
 protected:
  void SetUp() override {
    task_ = scratch_.Write("task.txt", kTask);
    answer_ = scratch_.Write("answer.txt", "1\n");
    outside_ = scratch_.Write("outside.txt", "keep\n");
    std::filesystem::create_directory(scratch_.PathOf("feedback"));
  }

  // Plants the case's file under the path.
  void Plant(const std::string& path) {
    switch (GetParam().planted) {
      case Planted::kLinkOut:
        ASSERT_EQ(symlink(outside_.c_str(), path.c_str()), 0);
        break;
      case Planted::kDanglingLink:
        ASSERT_EQ(symlink(scratch_.PathOf("made-through-the-link").c_str(), path.c_str()), 0);
        break;
      case Planted::kPipe:
        ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        break;
      case Planted::kFolder:
        ASSERT_TRUE(std::filesystem::create_directory(path));
        break;
      case Planted::kDevice:
        ASSERT_EQ(symlink("/dev/null", path.c_str()), 0);
        break;
    }
  }

  // Nothing was written through the planted name.
  void ExpectNothingWritten(const CheckerOutcome& run) {
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(ContentsOf(outside_), "keep\n");
    EXPECT_FALSE(std::filesystem::exists(scratch_.PathOf("made-through-the-link")));
  }

  ScratchDirectory scratch_;
  std::string task_, answer_, outside_;
};

TEST_P(PlantedFileTest, TheKattisJudgeMessageIsTheJudgesFailure) {
  const std::string feedback = scratch_.PathOf("feedback");
  Plant(feedback + "/judgemessage.txt");
  const CheckerOutcome run =
      RunProgramWithArgv(Adapter("kattis"), {"checker-kattis", task_, "-", feedback}, "1\n");
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.standardError, "the judge message could not be written" + kNotRegular);
  ExpectNothingWritten(run);
}

TEST_P(PlantedFileTest, TheTestlibResultFileIsTheJudgesFailure) {
  const std::string result = scratch_.PathOf("result.xml");
  Plant(result);
  const CheckerOutcome run = RunProgramWithArgv(
      Adapter("testlib"), {"checker-testlib", task_, answer_, "-", result, "-appes"});
  EXPECT_EQ(run.exitStatus, 3);
  EXPECT_EQ(run.standardError, "FAIL the result file could not be written" + kNotRegular);
  ExpectNothingWritten(run);
}

TEST_P(PlantedFileTest, TheValidatorsPictureFailsTheRun) {
  const std::string picture = scratch_.PathOf("task.svg");
  Plant(picture);
  const CheckerOutcome run =
      RunProgramWithArgv(Validator(), {"checker-validate", "--svg", picture}, kTask);
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.standardError, "the picture could not be written" + kNotRegular);
  ExpectNothingWritten(run);
}

INSTANTIATE_TEST_SUITE_P(Names, PlantedFileTest, testing::ValuesIn(plants), NameOfCase());

// A pipe that is read is refused all the same: the judge message is a file, and whoever reads
// the pipe gets nothing.
TEST(PlantedPipe, WithAReaderIsRefusedAndGetsNothing) {
  ScratchDirectory scratch;
  const std::string task = scratch.Write("task.txt", kTask);
  std::filesystem::create_directory(scratch.PathOf("feedback"));
  const std::string message = scratch.PathOf("feedback/judgemessage.txt");
  ASSERT_EQ(mkfifo(message.c_str(), 0600), 0);
  const int reader = open(message.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  const CheckerOutcome run = RunProgramWithArgv(
      Adapter("kattis"), {"checker-kattis", task, "-", scratch.PathOf("feedback")}, "1\n");
  EXPECT_EQ(run.exitStatus, 1);
  EXPECT_EQ(run.standardError, "the judge message could not be written" + kNotRegular);
  char byte;
  EXPECT_LE(read(reader, &byte, 1), 0);
  close(reader);
}

// A contestant's program that locks its own output before it ends, while the judging system
// still holds the file, keeps the checker's shared read lock out. Only the contestant's processes
// lock that file: the answer holds no number that can be judged, as each system is told it, and
// the message says why. A lock on the task file, or any other refusal of the answer (a folder),
// stays the judging system's failure; the checker itself reports run-time error 5.
struct LockCase {
  const char* program;
  bool lockTask;  // the task file locked, not the answer
  int exitStatus;
  std::string standardOutput;
  std::string standardError;
};

const std::string kLockedAnswer =
    "the contestant's output is locked against reading by the contestant's program: run-time "
    "error 5";
const std::string kLockedTask = "the task file could not be judged: run-time error 5";

const LockCase locks[] = {
    {"testlib", false, 2, "", "wrong output format " + kLockedAnswer + "\n"},
    {"ejudge", false, 4, "", kLockedAnswer + "\n"},
    {"cms", false, 0, "0.0\n", "translate:wrong\nADMIN_MESSAGE: " + kLockedAnswer + "\n"},
    {"testlib", true, 3, "", "FAIL " + kLockedTask + "\n"},
    {"ejudge", true, 6, "", kLockedTask + "\n"},
    {"cms", true, 1, "", kLockedTask + "\n"},
};

std::vector<std::string> CallOf(const std::string& program, const std::string& task,
                                const std::string& answer) {
  if (program == "cms") return {"checker-cms", task, "-", answer};
  return {"checker-" + program, task, answer, "-"};
}

TEST(ContestantsLock, IsTheContestantsDoingOnTheirOutputAlone) {
  for (const LockCase& c : locks) {
    SCOPED_TRACE(std::string(c.program) +
                 (c.lockTask ? ", the task locked" : ", the answer locked"));
    ScratchDirectory scratch;
    const std::string task = scratch.Write("task.txt", kTask);
    const std::string answer = scratch.Write("answer.txt", "1\n");
    const int holder = open((c.lockTask ? task : answer).c_str(), O_RDONLY);
    ASSERT_GE(holder, 0);
    ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
    const CheckerOutcome run =
        RunProgramWithArgv(Adapter(c.program), CallOf(c.program, task, answer));
    EXPECT_EQ(run.exitStatus, c.exitStatus);
    EXPECT_EQ(run.standardOutput, c.standardOutput);
    EXPECT_EQ(run.standardError, c.standardError);
    close(holder);
  }
}

TEST(ContestantsLock, TheCheckerItselfStillReports5) {
  ScratchDirectory scratch;
  const std::string task = scratch.Write("task.txt", kTask);
  const std::string answer = scratch.Write("answer.txt", "1\n");
  const int holder = open(answer.c_str(), O_RDONLY);
  ASSERT_EQ(flock(holder, LOCK_EX | LOCK_NB), 0);
  const CheckerOutcome run = RunChecker({task, answer});
  EXPECT_EQ(run.standardOutput.substr(0, 19), "Runtime error 5 at ");
  EXPECT_EQ(run.exitStatus, 5);
  close(holder);
}

// A folder given as the answer is refused with the same 5, but it is no lock: the judge's.
TEST(ContestantsLock, AnAnswerFolderStaysTheJudgesFailure) {
  ScratchDirectory scratch;
  const std::string task = scratch.Write("task.txt", kTask);
  const CheckerOutcome run =
      RunProgramWithArgv(Adapter("testlib"), CallOf("testlib", task, scratch.path()));
  EXPECT_EQ(run.exitStatus, 3);
  EXPECT_EQ(run.standardError,
            "FAIL the contestant's output could not be read: run-time error 5\n");
}

}  // namespace
