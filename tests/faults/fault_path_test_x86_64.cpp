// The faults of x86-64's own instructions in a whole process: integer division by zero, an
// invalid instruction, and the x87 unit's traps under the run's control word.

#include <gtest/gtest.h>

#include <string>

#include "extended/extended_choice.h"
#include "faults/fault_run.h"

namespace {
struct Case {
  const char* fault;
  int errorNumber;
  const char* faultingRoutine;
  bool floatingPoint;  // the unit is reset before the run fails
};

const Case cases[] = {
    {"divide", 200, "DivideByZero", false},         {"store", 205, "StoreTooLarge", true},
    {"real-divide", 200, "DivideRealByZero", true}, {"root", 207, "RootOfMinusOne", true},
    {"illegal", 217, "IllegalInstruction", false},
};

class ProcessorFaultTest : public testing::TestWithParam<Case> {};

TEST_P(ProcessorFaultTest, EndsTheRunWithTheTableNumberAndAReportThroughTheRoutines) {
  const Case& c = GetParam();
  if (c.floatingPoint && EXTENDED_REAL_IN_SOFTWARE) {
    GTEST_SKIP() << "this build computes its extended reals in software and leaves the x87 "
                    "unit's exceptions masked";
  }
  const CheckerOutcome outcome = ExpectFailureInRoutine(c.fault, c.errorNumber, c.faultingRoutine);

  // The floating-point faults leave nothing pending and the run's control word in force.
  if (c.floatingPoint) {
    EXPECT_EQ(outcome.standardError, "x87 status 0000 control 1332\n");
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, ProcessorFaultTest, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& info) {
                           std::string name = info.param.fault;
                           for (char& c : name) {
                             if (c == '-') c = '_';
                           }
                           return name;
                         });

}  // namespace
