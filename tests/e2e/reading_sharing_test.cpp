// Checkers that read one task file side by side, and a task file that a writer still holds.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "support/checker_platform.h"
#include "support/checker_process.h"
#include "support/scratch_directory.h"

namespace {

const char* const kUnitCircleTask = "0 0\n3 0\n0 0 1\n";

TEST(ReadingSharingTest, AnotherReaderOfTheTaskFileDoesNotStopTheRun) {
  ScratchDirectory directory;
  const std::string task = directory.Write("task.txt", kUnitCircleTask);
  const std::string answer = directory.Write("answer.txt", "1\n");
  const FileHeldElsewhere otherChecker(task, FileHeldElsewhere::Holder::Reader);
  ASSERT_TRUE(otherChecker.held());
  const CheckerOutcome outcome = RunChecker({task, answer});
  EXPECT_EQ(outcome.standardOutput, "Korras\r\n");
  EXPECT_EQ(outcome.exitStatus, 0);
}

// A writer keeps the checker out even when it lets others read and write: so a judge that has
// not yet closed the contestant's output gets 5, never a verdict on half of it.
TEST(ReadingSharingTest, AFileHeldByAWriterEndsTheRunWith5) {
  ScratchDirectory directory;
  const std::string task = directory.Write("task.txt", kUnitCircleTask);
  const std::string answer = directory.Write("answer.txt", "1\n");
  for (const std::string& held : {task, answer}) {
    SCOPED_TRACE(held);
    const FileHeldElsewhere writer(held, FileHeldElsewhere::Holder::Writer);
    ASSERT_TRUE(writer.held());
    const CheckerOutcome outcome = RunChecker({task, answer});
    const std::string firstLine = "Runtime error 5 at 0x";
    EXPECT_EQ(outcome.standardOutput.substr(0, firstLine.size()), firstLine);
    EXPECT_EQ(outcome.exitStatus, 5);
  }
}

TEST(ReadingSharingTest, ManyCheckersOnOneTaskFileAtOnce) {
  ScratchDirectory directory;
  const std::string task = directory.Write("task.txt", kUnitCircleTask);
  const std::string answer = directory.Write("answer.txt", "1\n");
  constexpr int kCheckers = 8, kRunsEach = 10;
  std::vector<int> failures(kCheckers, 0);
  std::vector<CheckerOutcome> failed(kCheckers);  // the last failed run of each checker
  std::vector<std::thread> checkers;
  for (int i = 0; i < kCheckers; ++i) {
    checkers.emplace_back([&, i] {
      for (int run = 0; run < kRunsEach; ++run) {
        const CheckerOutcome outcome = RunChecker({task, answer});
        if (outcome.standardOutput != "Korras\r\n" || outcome.exitStatus != 0) {
          ++failures[i];
          failed[i] = outcome;
        }
      }
    });
  }
  for (std::thread& checker : checkers) checker.join();
  EXPECT_EQ(failures, std::vector<int>(kCheckers, 0));
  for (int i = 0; i < kCheckers; ++i) {
    if (failures[i] != 0) {
      ADD_FAILURE() << "checker " << i << ": exit status " << failed[i].exitStatus << ", output \""
                    << failed[i].standardOutput << "\", errors \"" << failed[i].standardError
                    << "\"";
    }
  }
}

}  // namespace
