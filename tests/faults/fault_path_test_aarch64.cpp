// The faults of aarch64's own instructions in a whole process: an undefined instruction ends the
// run with 217; integer division by zero does not trap on this processor.

#include <gtest/gtest.h>

#include "faults/fault_run.h"

namespace {
TEST(ProcessorFaultTest, AnUndefinedInstructionEndsTheRunWith217) {
  ExpectFailureInRoutine("illegal", 217, "IllegalInstruction");
}

TEST(ProcessorFaultTest, IntegerDivisionByZeroDoesNotTrap) {
  const CheckerOutcome outcome = RunFault("divide");
  EXPECT_EQ(outcome.exitStatus, 99);
  EXPECT_EQ(outcome.standardOutput, "");
}
}  // namespace
