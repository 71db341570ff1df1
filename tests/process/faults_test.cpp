// The fault filter on exception and context records made by the test: which faults it takes,
// what it records, and where it sends the thread.

#include "process/faults.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/frame_records.h"
#include "process/process_state.h"

namespace {
constexpr std::uint32_t kStackSegment = 0x2B;
constexpr std::uintptr_t kFaultAddress = 0x00401FBB;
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
    record = {};
    context = {};
    context.Rip = kFaultAddress;
    context.Rbp = kFaultFrame;
    context.Rsp = reinterpret_cast<std::uintptr_t>(stack + sizeof stack) - 8;  // as in a routine
    context.SegSs = kStackSegment;
  }
  void TearDown() override { PendingFaults = {}; }

  LONG Filter(DWORD code) {
    record.ExceptionCode = code;
    EXCEPTION_POINTERS information = {&record, &context};
    return FaultFilter(&information);
  }

  alignas(16) unsigned char stack[1024];
  EXCEPTION_RECORD record;
  CONTEXT context;
};

TEST_F(FaultFilterTest, TakesEveryFaultOfTheTableWithItsNumberAndReset) {
  struct Case {
    DWORD code;
    std::uint8_t errorNumber;
    bool resetFpu;
  };
  const Case cases[] = {
      {0x80000004, 217, false}, {0xC0000005, 216, false}, {0xC0000006, 217, false},
      {0xC000001D, 217, false}, {0xC000008C, 201, false}, {0xC000008D, 216, true},
      {0xC000008E, 200, true},  {0xC0000090, 207, true},  {0xC0000091, 205, true},
      {0xC0000092, 207, true},  {0xC0000093, 206, true},  {0xC0000094, 200, false},
      {0xC0000095, 215, false}, {0xC0000096, 217, false}, {0xC00000FD, 202, false},
  };
  for (const Case& c : cases) {
    SetUp();
    SCOPED_TRACE(testing::Message() << std::hex << c.code);
    ASSERT_EQ(Filter(c.code), EXCEPTION_CONTINUE_EXECUTION);
    ASSERT_EQ(PendingFaults.count, 1);
    EXPECT_EQ(PendingFaults.entries[0].address, kFaultAddress);
    EXPECT_EQ(PendingFaults.entries[0].errorNumber, c.errorNumber);
    EXPECT_EQ(PendingFaults.entries[0].resetFpu, c.resetFpu);
    EXPECT_EQ(record.ExceptionCode, 0u);
    EXPECT_EQ(context.Rip, reinterpret_cast<std::uintptr_t>(FaultResume));
    EXPECT_EQ(context.Rbp, kFaultFrame);
  }
}

// FaultResume is entered as if the faulting instruction had called it: the fault's address is
// the return address on top of the stack, aligned as at a routine's entry.
TEST_F(FaultFilterTest, PushesTheFaultAddressBelowTheRedZone) {
  const std::uintptr_t faultStack = context.Rsp;
  ASSERT_EQ(Filter(0xC0000005), EXCEPTION_CONTINUE_EXECUTION);
  EXPECT_EQ(context.Rsp % StackAlignment, 8u);
  EXPECT_LE(context.Rsp + sizeof(std::uintptr_t), faultStack - RedZoneSize);
  EXPECT_GT(context.Rsp + sizeof(std::uintptr_t) + StackAlignment, faultStack - RedZoneSize);
  EXPECT_EQ(*reinterpret_cast<std::uintptr_t*>(context.Rsp), kFaultAddress);
}

TEST_F(FaultFilterTest, AfterAStackOverflowGoesOnOnAStackOfItsOwn) {
  const auto stackStart = reinterpret_cast<std::uintptr_t>(stack);
  ASSERT_EQ(Filter(0xC00000FD), EXCEPTION_CONTINUE_EXECUTION);
  EXPECT_FALSE(context.Rsp >= stackStart && context.Rsp < stackStart + sizeof stack);
  EXPECT_EQ(context.Rsp % StackAlignment, 8u);
  EXPECT_EQ(*reinterpret_cast<std::uintptr_t*>(context.Rsp), kFaultAddress);
  EXPECT_EQ(context.Rbp, kFaultFrame);  // FaultResume's frame record links to the fault's frame
}

TEST_F(FaultFilterTest, LeavesEverythingElseToThePlatformUntouched) {
  struct Case {
    const char* name;
    DWORD code;
    void (*prepare)(CONTEXT& context);
  };
  const Case cases[] = {
      {"breakpoint", 0x80000003, [](CONTEXT&) {}},
      {"inexact result", 0xC000008F, [](CONTEXT&) {}},
      {"no frame", 0xC0000005, [](CONTEXT& context) { context.Rbp = 0; }},
      {"another stack segment", 0xC0000005, [](CONTEXT& context) { context.SegSs = 0x23; }},
  };
  for (const Case& c : cases) {
    SetUp();
    c.prepare(context);
    const CONTEXT before = context;
    EXPECT_EQ(Filter(c.code), EXCEPTION_CONTINUE_SEARCH) << c.name;
    EXPECT_EQ(PendingFaults.count, 0) << c.name;
    EXPECT_EQ(record.ExceptionCode, c.code) << c.name;
    EXPECT_EQ(context.Rip, before.Rip) << c.name;
    EXPECT_EQ(context.Rsp, before.Rsp) << c.name;
  }
}

TEST_F(FaultFilterTest, TakesSixteenPendingFaultsAndNoMore) {
  for (int i = 0; i < 16; ++i) {
    SetUpContextOnly();
    ASSERT_EQ(Filter(0xC0000094), EXCEPTION_CONTINUE_EXECUTION) << i;
  }
  EXPECT_EQ(PendingFaults.count, 16);
  SetUpContextOnly();
  EXPECT_EQ(Filter(0xC0000094), EXCEPTION_CONTINUE_SEARCH);
  EXPECT_EQ(PendingFaults.count, 16);
}

}  // namespace
