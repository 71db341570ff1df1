// The fault filter on fault contexts made by the test: which faults it takes, what it records,
// and where it sends the thread.

#include "process/faults.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {
// Given both to StartStackSegment and to the context, so that a fault counts as raised on the
// program's own stack; the filter declines when the two differ.
constexpr std::uint32_t kStackSegment = 0x2B;
constexpr std::uintptr_t kFaultAddress = 0x00401FBB;
// Nothing is laid out at this address, so these tests rely on the filter passing the frame on
// without reading through it.
constexpr std::uintptr_t kFaultFrame = 0x7FFC0000;

class FaultFilterTest : public testing::Test {
 protected:
  void SetUp() override {
    PendingFaults = {};
    SetUpContextOnly();
  }
  // A fresh fault, with the pending faults left as they are.
  void SetUpContextOnly() {
    StartStackSegment = kStackSegment;
    // Clears the resume routine and stack top left by an earlier answer, so that what a test finds
    // there was written by its own call.
    context = {};
    context.instructionAddress = kFaultAddress;
    context.framePointer = kFaultFrame;
    context.stackSegment = kStackSegment;
  }
  void TearDown() override { PendingFaults = {}; }

  // The filter answers in two ways, by its result and by what it writes into the context, so tests
  // look at the member context after this call.
  FaultAnswer Filter(ProcessorFault fault) {
    context.fault = fault;
    return FaultFilter(context);
  }

  FaultContext context;
};

using enum ProcessorFault;

TEST_F(FaultFilterTest, TakesEveryFaultOfTheTableWithItsNumberAndReset) {
  struct Case {
    ProcessorFault fault;
    std::uint8_t errorNumber;
    bool resetFpu;
  };
  // The reset goes with the floating-point faults, not with the number: both divisions by zero
  // give 200, but only the floating-point one asks for it. Likewise 216 stands for an access
  // violation without a reset and for a denormal operand with one.
  const Case cases[] = {
      {kSingleStep, 217, false},          {kAccessViolation, 216, false},
      {kInPageError, 217, false},         {kIllegalInstruction, 217, false},
      {kArrayBoundsExceeded, 201, false}, {kFloatDenormalOperand, 216, true},
      {kFloatDivideByZero, 200, true},    {kFloatInvalidOperation, 207, true},
      {kFloatOverflow, 205, true},        {kFloatStackCheck, 207, true},
      {kFloatUnderflow, 206, true},       {kIntegerDivideByZero, 200, false},
      {kIntegerOverflow, 215, false},     {kPrivilegedInstruction, 217, false},
      {kStackOverflow, 202, false},
  };
  for (const Case& c : cases) {
    // Empties the pending faults for each row, so the entry to check is always the first; the
    // count is asserted before that entry is read.
    SetUp();
    SCOPED_TRACE(static_cast<int>(c.fault));
    ASSERT_EQ(Filter(c.fault), FaultAnswer::kContinue);
    ASSERT_EQ(PendingFaults.count, 1);
    EXPECT_EQ(PendingFaults.entries[0].address, kFaultAddress);
    EXPECT_EQ(PendingFaults.entries[0].errorNumber, c.errorNumber);
    EXPECT_EQ(PendingFaults.entries[0].resetFpu, c.resetFpu);
    EXPECT_EQ(context.resumeRoutine, FaultResume);
    // The place of the fault stays in the context as it was; where to go on is given separately,
    // in resumeRoutine.
    EXPECT_EQ(context.framePointer, kFaultFrame);
    EXPECT_EQ(context.instructionAddress, kFaultAddress);
  }
}

// FaultResume runs on the fault's own stack, except after a stack overflow, when that stack has
// no room left.
TEST_F(FaultFilterTest, AfterAStackOverflowGoesOnOnAStackOfItsOwn) {
  ASSERT_EQ(Filter(kAccessViolation), FaultAnswer::kContinue);
  // Zero means that the thread stays on the stack it faulted on.
  EXPECT_EQ(context.resumeStackTop, 0u);
  SetUp();
  ASSERT_EQ(Filter(kStackOverflow), FaultAnswer::kContinue);
  EXPECT_NE(context.resumeStackTop, 0u);
  // Sixteen bytes is the stack alignment that common 64-bit calling conventions expect.
  EXPECT_EQ(context.resumeStackTop % 16, 0u);
}

TEST_F(FaultFilterTest, LeavesEverythingElseToThePlatformUntouched) {
  struct Case {
    const char* name;
    ProcessorFault fault;
    void (*prepare)(FaultContext& context);
  };
  // The first three rows are declined for the kind of fault. The last two use an access violation,
  // which is otherwise taken, so there the missing frame or the foreign segment 0x23 must be the
  // reason.
  const Case cases[] = {
      {"breakpoint", kBreakpoint, [](FaultContext&) {}},
      {"inexact result", kFloatInexactResult, [](FaultContext&) {}},
      {"a fault without a name", kOther, [](FaultContext&) {}},
      {"no frame", kAccessViolation, [](FaultContext& context) { context.framePointer = 0; }},
      {"another stack segment", kAccessViolation,
       [](FaultContext& context) { context.stackSegment = 0x23; }},
  };
  for (const Case& c : cases) {
    SetUp();
    c.prepare(context);
    EXPECT_EQ(Filter(c.fault), FaultAnswer::kLeaveToPlatform) << c.name;
    EXPECT_EQ(PendingFaults.count, 0) << c.name;
    EXPECT_EQ(context.resumeRoutine, nullptr) << c.name;
  }
}

TEST_F(FaultFilterTest, TakesSixteenPendingFaultsAndNoMore) {
  for (int i = 0; i < 16; ++i) {
    // Renews the context alone, so the pending faults add up; FaultResume never runs here to take
    // them off.
    SetUpContextOnly();
    ASSERT_EQ(Filter(kIntegerDivideByZero), FaultAnswer::kContinue) << i;
  }
  EXPECT_EQ(PendingFaults.count, 16);
  SetUpContextOnly();
  // The seventeenth fault finds the table full: it is declined and the count stays at 16.
  EXPECT_EQ(Filter(kIntegerDivideByZero), FaultAnswer::kLeaveToPlatform);
  EXPECT_EQ(PendingFaults.count, 16);
}

}  // namespace
