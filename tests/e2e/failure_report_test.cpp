// The "Runtime error " report of whole runs: its exact form, its error number as the exit
// status, and addresses that name the routines of the checker that were running.

#include "support/failure_report.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/checker_platform.h"
#include "support/checker_process.h"
#include "support/scratch_directory.h"

namespace {
const char* const kTask = "0 0\n3 0\n0 0 1\n";

struct Case {
  const char* name;
  const char* task;      // null: no task file is written
  const char* answer;    // null: no answer file is written
  const char* taskName;  // the first argument, in the scratch directory
  int errorNumber;
  const char* failingRoutine;
  bool fault;  // the first address is the faulting instruction, not the return point of a check
};

const Case cases[] = {
    {"missing task file", nullptr, "1\n", "task.txt", 2, "ReadTaskInput", false},
    {"missing directory", nullptr, "1\n", "absent/task.txt", 3, "ReadTaskInput", false},
    {"directory as task file", nullptr, "1\n", ".", 5, "ReadTaskInput", false},
    {"malformed task number", "0 0\n3 x\n0 0 1\n", "1\n", "task.txt", 106, "ReadTaskInput", false},
    {"task number beyond the double range", "0 0\n3 0\n0 0 1e400\n", "1\n", "task.txt", 205,
     "ReadTaskInput", true},
    {"missing answer file", kTask, nullptr, "task.txt", 2, "ReadAnswer", false},
    {"malformed answer", kTask, "1,5\n", "task.txt", 106, "ReadAnswer", false},
    {"empty answer file", kTask, "", "task.txt", 106, "ReadAnswer", false},
    {"answer beyond the double range", kTask, "1e400\n", "task.txt", 205, "ReadAnswer", true},
};

class FailureReportTest : public testing::TestWithParam<Case> {};

TEST_P(FailureReportTest, HasTheExactFormAndNamesTheRoutinesThatRan) {
  const Case& c = GetParam();
  ScratchDirectory directory;
  if (c.task != nullptr) directory.Write("task.txt", c.task);
  if (c.answer != nullptr) directory.Write("answer.txt", c.answer);
  const std::vector<std::string> arguments = {directory.PathOf(c.taskName),
                                              directory.PathOf("answer.txt")};
  const CheckerOutcome outcome = RunChecker(arguments);
  EXPECT_EQ(outcome.standardError, "") << c.name;

  // Nothing but the report: its first line, the failure address again, one line for each of the
  // failing step and the checker's run, and the empty line.
  FailureReport report;
  ASSERT_TRUE(FailedWithReport(outcome, c.errorNumber, report)) << c.name;
  ASSERT_EQ(report.walk.size(), 2u) << c.name;

  const std::string failingRoutine =
      c.fault ? RoutineAt(CheckerBinary(), report.failureAddress)
              : RoutineReturnedTo(CheckerBinary(), report.failureAddress);
  EXPECT_EQ(failingRoutine, c.failingRoutine) << c.name;
  EXPECT_EQ(RoutineReturnedTo(CheckerBinary(), report.walk[0]), "RunChecker") << c.name;
  EXPECT_EQ(RoutineReturnedTo(CheckerBinary(), report.walk[1]), "ProcessEntry") << c.name;

  // The same bytes in every run of the same binary.
  EXPECT_EQ(RunChecker(arguments).standardOutput, outcome.standardOutput) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Runs, FailureReportTest, testing::ValuesIn(cases));

TEST(FailureReportOnTerminalTest, IsTheSameBytes) {
  ScratchDirectory directory;
  const std::string answer = directory.Write("answer.txt", "1\n");
  const std::vector<std::string> argv = {CheckerBinary(), directory.PathOf("task.txt"), answer};
  const CheckerOutcome piped = RunCheckerWithArgv(argv);
  const CheckerOutcome onTerminal = RunProgramOnTerminal(CheckerBinary(), argv);
  EXPECT_EQ(onTerminal.exitStatus, 2);
  EXPECT_EQ(TextOnTerminal(onTerminal.standardOutput), piped.standardOutput);
}

}  // namespace
