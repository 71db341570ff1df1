// Unmasked exceptions of the software unit in whole processes: each ends the run through the
// fault filter with the number of its fault, and the report's addresses lie in the routine that
// computed and in its callers, as for the x87 unit's traps.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "extended/extended_choice.h"
#include "support/checker_process.h"
#include "support/failure_report.h"

namespace {

const std::string kProgram = SOFT_FAULT_PROGRAM;

struct Case {
  const char* fault;
  int errorNumber;
  const char* faultingRoutine;
};

const Case kCases[] = {
    {"store", 205, "StoreTooLarge"}, {"multiply", 205, "MultiplyTooLarge"},
    {"divide", 200, "DivideByZero"}, {"root", 207, "RootOfMinusOne"},
    {"compare", 207, "CompareNaN"},  {"widen", 207, "WidenSignallingNaN"},
};

class SoftFaultTest : public testing::TestWithParam<Case> {};

TEST_P(SoftFaultTest, EndsTheRunWithTheFaultsNumberInTheRoutineThatComputed) {
  const Case& c = GetParam();
  const CheckerOutcome outcome = RunProgramWithArgv(kProgram, {kProgram, c.fault});
  FailureReport report;
  ASSERT_TRUE(FailedWithReport(outcome, c.errorNumber, report));
  EXPECT_EQ(RoutineAt(kProgram, report.failureAddress), c.faultingRoutine);
  EXPECT_EQ(WalkRoutines(kProgram, report),
            (std::vector<std::string>{"RunSoftFault", "ProcessEntry"}));

  // Where the software unit is the build's unit, the fault handling resets it before the run
  // fails: nothing pending, the run's control word (bit 6 reads back set).
  if (EXTENDED_REAL_IN_SOFTWARE) {
    EXPECT_EQ(outcome.standardError, "soft status 0000 control 1372\n");
  }
}

INSTANTIATE_TEST_SUITE_P(SoftFaults, SoftFaultTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                           return std::string(info.param.fault);
                         });

}  // namespace
