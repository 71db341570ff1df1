// The faults of x86-64's own instructions under the fault handler: integer division, an invalid
// instruction, traps, the kind of a failed access, and the x87 unit's exceptions under its
// control word.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdint>

#include "extended/x87_unit.h"
#include "platform/fault_recording.h"
#include "platform/os_faults.h"

// The System V ABI lets a routine use 128 bytes below its stack pointer.
const std::uintptr_t kRedZoneSize = 128;

namespace {
// The control word that the next fault runs under.
std::uint16_t faultControlWord = 0x1332;

class ProcessorFaultTest : public testing::Test {
 protected:
  void TearDown() override {
    InstallFaultHandler(nullptr);
    X87Reset(0x037F);
  }
};

TEST_F(ProcessorFaultTest, DescribesEachProcessorFault) {
  struct Case {
    const char* name;
    void (*fault)();
    std::uint16_t controlWord;  // the x87 unit's, while the fault runs
    ProcessorFault expected;
  };
  using enum ProcessorFault;
  const Case cases[] = {
      {"integer division by zero", DivideByZero, 0x1332, kIntegerDivideByZero},
      {"undefined instruction", IllegalInstruction, 0x1332, kIllegalInstruction},
      {"breakpoint", Breakpoint, 0x1332, kBreakpoint},
      {"single step", SingleStep, 0x1332, kSingleStep},
      {"x87 overflow at a store", StoreTooLarge, 0x1332, kFloatOverflow},
      {"x87 division by zero", DivideRealByZero, 0x1332, kFloatDivideByZero},
      {"x87 invalid operation", RootOfMinusOne, 0x1332, kFloatInvalidOperation},
      {"x87 register stack overflow", OverfillRegisterStack, 0x1332, kFloatStackCheck},
      {"x87 denormal operand", UseDenormal, 0x1330, kFloatDenormalOperand},
      {"x87 underflow", Underflow, 0x1322, kFloatUnderflow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seen = {};
    faultFrame = nullptr;
    faultControlWord = c.controlWord;
    ASSERT_TRUE(Faulted(
        c.fault, [] { X87Reset(faultControlWord); }, [] { X87Reset(0x037F); }));
    EXPECT_EQ(seen.fault, c.expected);
    EXPECT_TRUE(LiesInRoutine(seen.instructionAddress, c.fault));
    EXPECT_EQ(seen.framePointer, reinterpret_cast<std::uintptr_t>(faultFrame));
    EXPECT_EQ(seen.stackSegment, CurrentStackSegment());
  }
}

TEST_F(ProcessorFaultTest, TellsAWriteFromARead) {
  struct Case {
    void (*fault)();
    bool isWrite;
  };
  for (const Case& c : {Case{WriteToNull, true}, Case{ReadFromNull, false}}) {
    ASSERT_TRUE(Faulted(c.fault));
    EXPECT_EQ(seen.fault, ProcessorFault::kAccessViolation);
    EXPECT_EQ(seen.writeAccess, c.isWrite);
  }
}

TEST_F(ProcessorFaultTest, SearchingOnTakesTheDefaultActionOfTheSignal) {
  struct Case {
    const char* name;
    void (*fault)();
    int signal;
  };
  const Case cases[] = {{"trap", Breakpoint, SIGTRAP}, {"x87 fault", StoreTooLarge, SIGFPE}};
  for (const Case& c : cases) {
    EXPECT_EXIT(
        {
          InstallFaultHandler([](FaultContext&) { return FaultAnswer::kLeaveToPlatform; });
          X87Reset(0x1332);
          c.fault();
          _exit(0);
        },
        testing::KilledBySignal(c.signal), "")
        << c.name;
  }
}

}  // namespace

std::vector<FaultWithSignal> ProcessorFaultsWithTheirSignals() {
  return {{DivideByZero, SIGFPE}, {IllegalInstruction, SIGILL}, {Breakpoint, SIGTRAP}};
}
