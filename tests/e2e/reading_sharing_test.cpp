// Checkers that read one task file side by side, and a task file that a writer still holds.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <string>
#include <thread>
#include <vector>

#include "e2e/checker_process.h"

namespace {

const char* const kUnitCircleTask = "0 0\n3 0\n0 0 1\n";

// A lock on the file as another process holds it: shared by a reader that lets other readers
// in, exclusive by a writer that keeps everyone out.
class HeldFile {
 public:
  HeldFile(const std::string& path, int operation)
      : descriptor_(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
    locked_ = descriptor_ >= 0 && flock(descriptor_, operation | LOCK_NB) == 0;
  }
  ~HeldFile() {
    if (descriptor_ >= 0) close(descriptor_);
  }
  bool locked() const { return locked_; }

 private:
  int descriptor_;
  bool locked_ = false;
};

TEST(ReadingSharingTest, AnotherReaderOfTheTaskFileDoesNotStopTheRun) {
  ScratchDirectory directory;
  const std::string task = directory.Write("task.txt", kUnitCircleTask);
  const std::string answer = directory.Write("answer.txt", "1\n");
  const HeldFile otherChecker(task, LOCK_SH);
  ASSERT_TRUE(otherChecker.locked());
  const CheckerOutcome outcome = RunChecker({task, answer});
  EXPECT_EQ(outcome.standardOutput, "Korras\r\n");
  EXPECT_EQ(outcome.exitStatus, 0);
}

TEST(ReadingSharingTest, ATaskFileHeldByAWriterEndsTheRunWith5) {
  ScratchDirectory directory;
  const std::string task = directory.Write("task.txt", kUnitCircleTask);
  const std::string answer = directory.Write("answer.txt", "1\n");
  const HeldFile writer(task, LOCK_EX);
  ASSERT_TRUE(writer.locked());
  const CheckerOutcome outcome = RunChecker({task, answer});
  const std::string firstLine = "Runtime error 5 at 0x";
  EXPECT_EQ(outcome.standardOutput.substr(0, firstLine.size()), firstLine);
  EXPECT_EQ(outcome.exitStatus, 5);
}

TEST(ReadingSharingTest, ManyCheckersOnOneTaskFileAtOnce) {
  ScratchDirectory directory;
  const std::string task = directory.Write("task.txt", kUnitCircleTask);
  const std::string answer = directory.Write("answer.txt", "1\n");
  constexpr int kCheckers = 8, kRunsEach = 10;
  std::vector<int> failures(kCheckers, 0);
  std::vector<std::thread> checkers;
  for (int i = 0; i < kCheckers; ++i) {
    checkers.emplace_back([&, i] {
      for (int run = 0; run < kRunsEach; ++run) {
        const CheckerOutcome outcome = RunChecker({task, answer});
        if (outcome.standardOutput != "Korras\r\n" || outcome.exitStatus != 0) ++failures[i];
      }
    });
  }
  for (std::thread& checker : checkers) checker.join();
  EXPECT_EQ(failures, std::vector<int>(kCheckers, 0));
}

}  // namespace
