// Processor faults of a whole process: each fault of the fault table that the program meets on
// its own stack ends the run with its run-time error number and a report whose addresses lie in
// the routines that were running; any other fault is left to the platform. The faults of the
// processor's own instructions are in fault_path_test_<processor>.cpp.

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "faults/fault_run.h"
#include "support/checker_platform.h"
#include "support/checker_process.h"
#include "support/failure_report.h"
#include "support/required_tool.h"
#include "support/scratch_directory.h"

CheckerOutcome ExpectFailureInRoutine(const std::string& fault, int errorNumber,
                                      const std::string& faultingRoutine) {
  const CheckerOutcome outcome = RunFault(fault);
  FailureReport report;
  EXPECT_TRUE(FailedWithReport(outcome, errorNumber, report));
  EXPECT_EQ(RoutineAt(kFaultProgram, report.failureAddress), faultingRoutine);
  const std::vector<std::string> expectedWalk = {"RunFault", "ProcessEntry"};
  EXPECT_EQ(WalkRoutines(kFaultProgram, report), expectedWalk);

  // The same bytes in every run of the same program.
  EXPECT_EQ(RunFault(fault).standardOutput, outcome.standardOutput);
  return outcome;
}

namespace {
TEST(FaultTest, AnAccessViolationEndsTheRunWith216) {
  ExpectFailureInRoutine("null", 216, "DereferenceNull");
}

TEST(FaultTest, ABusErrorEndsTheRunWith217) {
  ExpectFailureInRoutine("bus", 217, "ReadPastEndOfFile");
}

// The bus error's scratch file is made in the system's temporary directory, as TMPDIR names it,
// never under a fixed folder of its own.
TEST(FaultTest, TheBusErrorsFileIsMadeInTheTemporaryDirectory) {
  if (std::string_view(PROGRAM_EMULATOR) != "") {
    GTEST_SKIP() << "strace would trace the emulator's own files";
  }
  REQUIRE_TOOL("strace", "strace");
  const std::string strace = ProgramOnPath("strace");
  const ScratchDirectory scratch;
  const std::string trace = scratch.PathOf("trace");
  const CheckerOutcome outcome =
      RunProgramWithArgv("/usr/bin/env", {"env", "TMPDIR=" + scratch.path(), strace, "-f", "-qq",
                                          "-e", "trace=openat", "-o", trace, kFaultProgram, "bus"});
  EXPECT_EQ(outcome.exitStatus, 217);
  std::stringstream calls;
  calls << std::ifstream(trace).rdbuf();
  EXPECT_NE(calls.str().find("\"" + scratch.path() + "/checker-bus-"), std::string::npos)
      << calls.str();
}

TEST(StackOverflowTest, EndsWith202AndAFullWalkOnTheFramesOfTheRecursion) {
  const CheckerOutcome outcome = RunFault("stack");
  EXPECT_EQ(outcome.exitStatus, 202);
  FailureReport report;
  std::string problem;
  ASSERT_TRUE(ParseFailureReport(outcome.standardOutput, report, problem)) << problem;
  EXPECT_EQ(RoutineAt(kFaultProgram, report.failureAddress), "Recurse");
  ASSERT_EQ(report.walk.size(), 257u);
  for (std::uint32_t address : report.walk)
    EXPECT_EQ(RoutineReturnedTo(kFaultProgram, address), "Recurse");
}

TEST(WalkLimitTest, AFileGets257WalkLinesAndATerminalNine) {
  FailureReport report;
  std::string problem;

  const CheckerOutcome piped = RunFault("deep");
  EXPECT_EQ(piped.exitStatus, 204);
  ASSERT_TRUE(ParseFailureReport(piped.standardOutput, report, problem)) << problem;
  EXPECT_EQ(RoutineReturnedTo(kFaultProgram, report.failureAddress), "FailDeep");
  EXPECT_EQ(report.walk.size(), 257u);

  const CheckerOutcome onTerminal = RunProgramOnTerminal(kFaultProgram, {kFaultProgram, "deep"});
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
    EXPECT_EQ(ErrorTextOfProgram(outcome.standardError), "") << c.fault;
  }
}

TEST(NoFaultTest, TheProgramEndsNormallyWithoutOne) {
  const CheckerOutcome outcome = RunFault("none");
  EXPECT_EQ(outcome.exitStatus, 99);
  EXPECT_EQ(outcome.standardOutput, "");
}

}  // namespace
