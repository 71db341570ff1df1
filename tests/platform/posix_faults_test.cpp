// The fault handler over the fault signals: real faults of this process, what the handler is told
// of them, and what each of its answers makes of the thread.

#include <gtest/gtest.h>
#include <setjmp.h>
#include <signal.h>
#include <unistd.h>

#include <cfloat>
#include <cstdint>

#include "extended/x87_unit.h"
#include "platform/frame_records.h"
#include "platform/os_faults.h"

namespace {
// What the handler saw of the last fault; the recording handler leaves it with a jump back.
FaultContext seen;
sigjmp_buf backToTest;

FaultAnswer RecordAndJumpBack(FaultContext& context) {
  seen = context;
  siglongjmp(backToTest, 1);
}

void* volatile faultFrame = nullptr;
volatile int dividend = 1;
volatile int zeroDivisor = 0;
int* volatile nullPointer = nullptr;

volatile long double x87Zero = 0;
volatile long double x87MinusOne = -1;
volatile long double x87Huge = LDBL_MAX;  // far beyond the double range
volatile long double x87Tiny = LDBL_MIN;
volatile double doubleDenormal = 4.9e-324;
volatile double sink = 0;

// Each fault routine names its frame first and calls this after its fault, so that its frame
// record is in place at the fault whatever the compiler schedules.
#define NOTE_FRAME() (faultFrame = __builtin_frame_address(0))
[[gnu::noinline]] void AfterFault() {
  asm volatile("");
}

// Runs the fault under the control word with the recording filter installed; false when it
// returned without a fault.
[[gnu::noinline]] bool Faulted(void (*fault)(), std::uint16_t controlWord = 0x1332) {
  InstallFaultHandler(RecordAndJumpBack);
  if (sigsetjmp(backToTest, 1) == 0) {
    X87Reset(controlWord);
    fault();
    X87Reset(0x037F);
    return false;
  }
  X87Reset(0x037F);
  return true;
}

[[gnu::noinline]] void DivideByZero() {
  NOTE_FRAME();
  zeroDivisor = dividend / zeroDivisor;
  AfterFault();
}
[[gnu::noinline]] void WriteToNull() {
  NOTE_FRAME();
  *nullPointer = 1;
  AfterFault();
}
[[gnu::noinline]] void ReadFromSixteen() {
  NOTE_FRAME();
  sink = *reinterpret_cast<volatile int*>(nullPointer + 4);
  AfterFault();
}
[[gnu::noinline]] void RunUndefinedInstruction() {
  NOTE_FRAME();
  asm volatile("ud2");
  AfterFault();
}
[[gnu::noinline]] void Breakpoint() {
  NOTE_FRAME();
  asm volatile("int3");
  AfterFault();
}
[[gnu::noinline]] void SingleStep() {
  NOTE_FRAME();
  asm volatile("pushfq\n\torq $0x100, (%%rsp)\n\tpopfq\n\tnop" ::: "cc");
  AfterFault();
}
[[gnu::noinline]] void StoreTooLarge() {
  NOTE_FRAME();
  sink = X87StoreDouble(x87Huge);
  AfterFault();
}
[[gnu::noinline]] void DivideRealByZero() {
  NOTE_FRAME();
  sink = X87StoreDouble(1 / x87Zero);
  AfterFault();
}
[[gnu::noinline]] void RootOfMinusOne() {
  NOTE_FRAME();
  sink = X87StoreDouble(X87SquareRoot(x87MinusOne));
  AfterFault();
}
[[gnu::noinline]] void OverfillRegisterStack() {
  NOTE_FRAME();
  asm volatile("fld1\n\tfld1\n\tfld1\n\tfld1\n\tfld1\n\tfld1\n\tfld1\n\tfld1\n\tfld1\n\tfwait");
  AfterFault();
}
[[gnu::noinline]] void UseDenormal() {
  NOTE_FRAME();
  sink = X87StoreDouble(static_cast<long double>(doubleDenormal) + 1);
  AfterFault();
}
[[gnu::noinline]] void Underflow() {
  NOTE_FRAME();
  sink = X87StoreDouble(x87Tiny * x87Tiny);
  AfterFault();
}

class FaultHandlerTest : public testing::Test {
 protected:
  void TearDown() override {
    InstallFaultHandler(nullptr);
    X87Reset(0x037F);
  }
};

TEST_F(FaultHandlerTest, DescribesEachProcessorFault) {
  struct Case {
    const char* name;
    void (*fault)();
    std::uint16_t controlWord;  // the x87 unit's, while the fault runs
    ProcessorFault expected;
  };
  using enum ProcessorFault;
  const Case cases[] = {
      {"integer division by zero", DivideByZero, 0x1332, kIntegerDivideByZero},
      {"write to null", WriteToNull, 0x1332, kAccessViolation},
      {"undefined instruction", RunUndefinedInstruction, 0x1332, kIllegalInstruction},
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
    ASSERT_TRUE(Faulted(c.fault, c.controlWord));
    EXPECT_EQ(seen.fault, c.expected);
    // The instruction lies in the routine that faulted, a few dozen bytes from its start.
    const auto routine = reinterpret_cast<std::uintptr_t>(c.fault);
    EXPECT_GT(seen.instructionAddress, routine);
    EXPECT_LT(seen.instructionAddress, routine + 256);
    EXPECT_EQ(seen.framePointer, reinterpret_cast<std::uintptr_t>(faultFrame));
    EXPECT_EQ(seen.stackSegment, CurrentStackSegment());
  }
}

TEST_F(FaultHandlerTest, GivesAnAccessViolationItsKindAndAddress) {
  struct Case {
    void (*fault)();
    bool isWrite;
    std::uintptr_t address;
  };
  for (const Case& c : {Case{WriteToNull, true, 0}, Case{ReadFromSixteen, false, 16}}) {
    ASSERT_TRUE(Faulted(c.fault));
    EXPECT_EQ(seen.fault, ProcessorFault::kAccessViolation);
    EXPECT_EQ(seen.writeAccess, c.isWrite);
    EXPECT_EQ(seen.accessedAddress, c.address);
  }
}

// Where the resumed routine found itself: its own frame record, as the resumption built it.
FrameRecord landedRecord;
std::uintptr_t landedFrame = 0;
alignas(16) unsigned char otherStack[16 * 1024];
std::uintptr_t resumeStackTop = 0;

[[noreturn, gnu::noinline]] void Landing() {
  landedFrame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  landedRecord = FrameAt(landedFrame);
  siglongjmp(backToTest, 1);
}

FaultAnswer ResumeInLanding(FaultContext& context) {
  seen = context;
  ResumeAsCalledFrom(context, Landing, resumeStackTop);
  return FaultAnswer::kContinue;
}

// Provokes a fault that the handler continues in Landing, on the stack that ends at stackTop (0:
// the fault's own), and checks where Landing ran. A function of its own, so that nothing of a
// caller's loop lives in the frame that the long jump comes back to.
void ExpectContinuedInLanding(std::uintptr_t stackTop) {
  resumeStackTop = stackTop;
  landedFrame = 0;
  InstallFaultHandler(ResumeInLanding);
  if (sigsetjmp(backToTest, 1) == 0) {
    RunUndefinedInstruction();
    FAIL() << "no fault";
  }
  EXPECT_EQ(landedRecord.link, reinterpret_cast<std::uintptr_t>(faultFrame));
  EXPECT_EQ(landedRecord.returnAddress, seen.instructionAddress);
  EXPECT_EQ(landedFrame % StackAlignment, 0u);  // as after a call from an aligned stack
  const auto otherStart = reinterpret_cast<std::uintptr_t>(otherStack);
  const bool onOtherStack = landedFrame >= otherStart && landedFrame < stackTop;
  EXPECT_EQ(onOtherStack, stackTop != 0);
  if (stackTop == 0) {
    // Below the 128 bytes under the faulted routine's stack pointer, which it may be using.
    const auto faultedFrame = reinterpret_cast<std::uintptr_t>(faultFrame);
    EXPECT_LE(landedFrame + sizeof(FrameRecord), faultedFrame - 128);
  }
}

// Continuing goes on in the routine as if the faulting instruction had called it: its frame
// record links to the fault's frame and returns to the fault's address, on the fault's stack or
// on the stack given.
TEST_F(FaultHandlerTest, ContinuingGoesOnInTheRoutineAsIfTheFaultCalledIt) {
  const auto otherStart = reinterpret_cast<std::uintptr_t>(otherStack);
  for (const std::uintptr_t stackTop : {std::uintptr_t{0}, otherStart + sizeof otherStack}) {
    SCOPED_TRACE(stackTop);
    ExpectContinuedInLanding(stackTop);
  }
}

TEST_F(FaultHandlerTest, SearchingOnTakesTheDefaultActionOfTheSignal) {
  struct Case {
    const char* name;
    void (*fault)();
    int signal;
  };
  const Case cases[] = {{"fault", WriteToNull, SIGSEGV},
                        {"trap", Breakpoint, SIGTRAP},
                        {"x87 fault", StoreTooLarge, SIGFPE}};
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

TEST_F(FaultHandlerTest, ASentSignalIsNoFaultAndNeverReachesTheFilter) {
  EXPECT_EXIT(
      {
        InstallFaultHandler([](FaultContext&) -> FaultAnswer { _exit(3); });
        raise(SIGSEGV);
        _exit(0);
      },
      testing::KilledBySignal(SIGSEGV), "");
}

// Once the handler is removed, every fault ends the process by its signal as if no handler had
// ever been installed; the removed handler is not asked.
TEST_F(FaultHandlerTest, NoHandlerLeavesEveryFaultToTheSignalsDefaultAction) {
  const FaultHandler exitThree = [](FaultContext&) -> FaultAnswer { _exit(3); };
  InstallFaultHandler(exitThree);
  EXPECT_EQ(InstallFaultHandler(nullptr), exitThree);
  struct Case {
    void (*fault)();
    int signal;
  };
  const Case cases[] = {{DivideByZero, SIGFPE},
                        {WriteToNull, SIGSEGV},
                        {RunUndefinedInstruction, SIGILL},
                        {Breakpoint, SIGTRAP}};
  for (const Case& c : cases) {
    EXPECT_EXIT(
        {
          c.fault();
          _exit(0);
        },
        testing::KilledBySignal(c.signal), "")
        << c.signal;
  }
}

}  // namespace
