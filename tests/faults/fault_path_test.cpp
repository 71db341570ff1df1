// Processor faults of a whole process: each fault of the fault table that the program meets on
// its own stack ends the run with its run-time error number and a report whose addresses lie in
// the routines that were running; any other fault is left to the platform.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extended/extended_choice.h"
#include "support/checker_process.h"
#include "support/failure_report.h"

namespace {
const std::string kProgram = FAULT_PROGRAM;

CheckerOutcome RunFault(const std::string& fault) {
  return RunProgramWithArgv(kProgram, {kProgram, fault});
}

struct Case {
  const char* fault;
  int errorNumber;
  const char* faultingRoutine;
  bool floatingPoint;  // the unit is reset before the run fails
};

const Case cases[] = {
    {"divide", 200, "DivideByZero", false}, {"null", 216, "DereferenceNull", false},
    {"store", 205, "StoreTooLarge", true},  {"real-divide", 200, "DivideRealByZero", true},
    {"root", 207, "RootOfMinusOne", true},  {"illegal", 217, "IllegalInstruction", false},
};

class FaultTest : public testing::TestWithParam<Case> {};

TEST_P(FaultTest, EndsTheRunWithTheTableNumberAndAReportThroughTheRoutines) {
  const Case& c = GetParam();
  if (c.floatingPoint && EXTENDED_REAL_IN_SOFTWARE) {
    GTEST_SKIP() << "this build computes its extended reals in software and leaves the x87 "
                    "unit's exceptions masked";
  }
  const CheckerOutcome outcome = RunFault(c.fault);
  FailureReport report;
  ASSERT_TRUE(FailedWithReport(outcome, c.errorNumber, report));
  EXPECT_EQ(RoutineAt(kProgram, report.failureAddress), c.faultingRoutine);
  const std::vector<std::string> expectedWalk = {"RunFault", "ProcessEntry"};
  EXPECT_EQ(WalkRoutines(kProgram, report), expectedWalk);

  // The same bytes in every run of the same program.
  EXPECT_EQ(RunFault(c.fault).standardOutput, outcome.standardOutput);

  // The floating-point faults leave nothing pending and the run's control word in force.
  if (c.floatingPoint) {
    EXPECT_EQ(outcome.standardError, "x87 status 0000 control 1332\n");
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, FaultTest, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& info) {
                           std::string name = info.param.fault;
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

TEST(StackOverflowTest, EndsWith202AndAFullWalkOnTheFramesOfTheRecursion) {
  const CheckerOutcome outcome = RunFault("stack");
  EXPECT_EQ(outcome.exitStatus, 202);
  FailureReport report;
  std::string problem;
  ASSERT_TRUE(ParseFailureReport(outcome.standardOutput, report, problem)) << problem;
  EXPECT_EQ(RoutineAt(kProgram, report.failureAddress), "Recurse");
  ASSERT_EQ(report.walk.size(), 257u);
  for (std::uint32_t address : report.walk)
    EXPECT_EQ(RoutineReturnedTo(kProgram, address), "Recurse");
}

TEST(WalkLimitTest, AFileGets257WalkLinesAndATerminalNine) {
  FailureReport report;
  std::string problem;

  const CheckerOutcome piped = RunFault("deep");
  EXPECT_EQ(piped.exitStatus, 204);
  ASSERT_TRUE(ParseFailureReport(piped.standardOutput, report, problem)) << problem;
  EXPECT_EQ(RoutineReturnedTo(kProgram, report.failureAddress), "FailDeep");
  EXPECT_EQ(report.walk.size(), 257u);

  const CheckerOutcome onTerminal = RunProgramOnTerminal(kProgram, {kProgram, "deep"});
  EXPECT_EQ(onTerminal.exitStatus, 204);
  ASSERT_TRUE(ParseFailureReport(onTerminal.standardOutput, report, problem)) << problem;
  EXPECT_EQ(report.walk.size(), 9u);
  // The terminal shows the first nine lines of the same walk.
  EXPECT_EQ(onTerminal.standardOutput.substr(0, onTerminal.standardOutput.size() - 2),
            piped.standardOutput.substr(0, onTerminal.standardOutput.size() - 2));
}

// Faults outside the table, and signals that no fault raised, end the process as if nothing
// handled them: killed by the signal, with nothing written.
TEST(UnhandledFaultTest, IsLeftToThePlatform) {
  struct Unhandled {
    const char* fault;
    int status;
  };
  const Unhandled cases[] = {{"breakpoint", 128 + 5}, {"sent", 128 + 11}};
  for (const Unhandled& c : cases) {
    const CheckerOutcome outcome = RunFault(c.fault);
    EXPECT_EQ(outcome.exitStatus, c.status) << c.fault;
    EXPECT_EQ(outcome.standardOutput, "") << c.fault;
    EXPECT_EQ(outcome.standardError, "") << c.fault;
  }
}

TEST(NoFaultTest, TheProgramEndsNormallyWithoutOne) {
  const CheckerOutcome outcome = RunFault("none");
  EXPECT_EQ(outcome.exitStatus, 99);
  EXPECT_EQ(outcome.standardOutput, "");
}

}  // namespace
