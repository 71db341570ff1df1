// Processor faults of the 32-bit Windows build, run under Wine: the fault program's own fault
// filter ends each fault of the fault table with its run-time error number and a report whose
// 32-bit addresses lie in the routines that were running; the x87 unit's traps come from the
// control word of the run, and a stack overflow is reported from the reserve stack. A fault
// outside the table is left to the platform.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/checker_platform.h"
#include "support/checker_process.h"
#include "support/failure_report.h"

namespace {
const std::string kProgram = FAULT_PROGRAM;
// What the error hook writes, through the C run-time's write(), which in its default text mode
// ends the line with CR LF.
const std::string kFpuStateLine = "x87 status 0000 control 1332\r\n";

CheckerOutcome RunFault(const std::string& fault) {
  return RunProgramWithArgv(kProgram, {kProgram, fault});
}

struct Case {
  const char* fault;
  int errorNumber;
  const char* faultingRoutine;
};

const Case cases[] = {
    {"divide", 200, "DivideByZero"}, {"null", 216, "DereferenceNull"},
    {"store", 205, "StoreTooLarge"}, {"real-divide", 200, "DivideRealByZero"},
    {"root", 207, "RootOfMinusOne"}, {"illegal", 217, "IllegalInstruction"},
};

class WineFaultTest : public testing::TestWithParam<Case> {};

TEST_P(WineFaultTest, EndsTheRunWithTheTableNumberAndAReportThroughTheRoutines) {
  const Case& c = GetParam();
  const CheckerOutcome outcome = RunFault(c.fault);
  FailureReport report;
  ASSERT_TRUE(FailedWithReport(outcome, c.errorNumber, report));
  EXPECT_EQ(RoutineAt(kProgram, report.failureAddress), c.faultingRoutine);
  const std::vector<std::string> expectedWalk = {"RunFault", "ProcessEntry"};
  EXPECT_EQ(WalkRoutines(kProgram, report), expectedWalk);

  // The same bytes in every run of the same program.
  EXPECT_EQ(RunFault(c.fault).standardOutput, outcome.standardOutput);

  // Whatever the fault, the unit is reset before the run fails: nothing pending, the run's
  // control word in force.
  EXPECT_EQ(outcome.standardError, kFpuStateLine);
}

INSTANTIATE_TEST_SUITE_P(Faults, WineFaultTest, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& info) {
                           std::string name = info.param.fault;
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

TEST(WineStackOverflowTest, EndsWith202AndAFullWalkOnTheFramesOfTheRecursion) {
  const CheckerOutcome outcome = RunFault("stack");
  EXPECT_EQ(outcome.exitStatus, 202);
  FailureReport report;
  std::string problem;
  ASSERT_TRUE(ParseFailureReport(outcome.standardOutput, report, problem)) << problem;
  EXPECT_EQ(RoutineAt(kProgram, report.failureAddress), "Recurse");
  ASSERT_EQ(report.walk.size(), 257u);
  for (std::uint32_t address : report.walk)
    EXPECT_EQ(RoutineReturnedTo(kProgram, address), "Recurse");
  EXPECT_EQ(outcome.standardError, kFpuStateLine);
}

TEST(WineWalkLimitTest, AFileGets257WalkLinesAndATerminalNine) {
  FailureReport report;
  std::string problem;

  const CheckerOutcome piped = RunFault("deep");
  EXPECT_EQ(piped.exitStatus, 204);
  ASSERT_TRUE(ParseFailureReport(piped.standardOutput, report, problem)) << problem;
  EXPECT_EQ(RoutineReturnedTo(kProgram, report.failureAddress), "FailDeep");
  ASSERT_EQ(report.walk.size(), 257u);
  for (std::size_t at = 0; at + 1 < report.walk.size(); ++at) {
    EXPECT_EQ(RoutineReturnedTo(kProgram, report.walk[at]), "FailDeep") << at;
  }

  const CheckerOutcome onTerminal = RunProgramOnTerminal(kProgram, {kProgram, "deep"});
  EXPECT_EQ(onTerminal.exitStatus, 204);
  const std::string shown = TextOnTerminal(onTerminal.standardOutput);
  ASSERT_TRUE(ParseFailureReport(shown, report, problem)) << problem;
  EXPECT_EQ(report.walk.size(), 9u);
  // The terminal shows the first nine lines of the same walk.
  EXPECT_EQ(shown.substr(0, shown.size() - 2), piped.standardOutput.substr(0, shown.size() - 2));
}

// A fault outside the table is the platform's: Wine reports it and its debugger writes the
// crash report, not the program, which neither reports a run-time error nor goes on to its end.
// The status is the low byte of the exception code (0x80000003), or 0 when Wine's debugger serves
// several crashing programs at once.
TEST(WineUnhandledFaultTest, IsLeftToThePlatform) {
  const CheckerOutcome outcome = RunFault("breakpoint");
  EXPECT_TRUE(outcome.exitStatus == 0x03 || outcome.exitStatus == 0) << outcome.exitStatus;
  EXPECT_EQ(outcome.standardOutput.find("Runtime error"), std::string::npos)
      << outcome.standardOutput;
  EXPECT_NE(outcome.standardError.find("Unhandled exception 0x80000003"), std::string::npos)
      << outcome.standardError;
}

TEST(WineNoFaultTest, TheProgramEndsNormallyWithoutOne) {
  const CheckerOutcome outcome = RunFault("none");
  EXPECT_EQ(outcome.exitStatus, 99);
  EXPECT_EQ(outcome.standardOutput, "");
}

}  // namespace
