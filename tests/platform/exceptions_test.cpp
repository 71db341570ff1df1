// The top-level exception filter over the fault signals: real faults of this process, the
// records the filter is given for them, and what each of its answers makes of the thread.

#include "platform/exceptions.h"

#include <gtest/gtest.h>
#include <setjmp.h>
#include <signal.h>
#include <unistd.h>

#include <cfloat>
#include <cstdint>

#include "extended/x87_unit.h"

namespace {
// What the filter saw of the last fault; the recording filter leaves it with a jump back.
EXCEPTION_RECORD seenRecord;
CONTEXT seenContext;
sigjmp_buf backToTest;

LONG RecordAndJumpBack(EXCEPTION_POINTERS* information) {
  seenRecord = *information->ExceptionRecord;
  seenContext = *information->ContextRecord;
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
  SetUnhandledExceptionFilter(RecordAndJumpBack);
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

class ExceptionFilterTest : public testing::Test {
 protected:
  void TearDown() override {
    SetUnhandledExceptionFilter(nullptr);
    X87Reset(0x037F);
  }
};

TEST_F(ExceptionFilterTest, DescribesEachProcessorFault) {
  struct Case {
    const char* name;
    void (*fault)();
    std::uint16_t controlWord;  // the x87 unit's, while the fault runs
    DWORD code;
  };
  const Case cases[] = {
      {"integer division by zero", DivideByZero, 0x1332, 0xC0000094},
      {"write to null", WriteToNull, 0x1332, 0xC0000005},
      {"undefined instruction", RunUndefinedInstruction, 0x1332, 0xC000001D},
      {"breakpoint", Breakpoint, 0x1332, 0x80000003},
      {"single step", SingleStep, 0x1332, 0x80000004},
      {"x87 overflow at a store", StoreTooLarge, 0x1332, 0xC0000091},
      {"x87 division by zero", DivideRealByZero, 0x1332, 0xC000008E},
      {"x87 invalid operation", RootOfMinusOne, 0x1332, 0xC0000090},
      {"x87 register stack overflow", OverfillRegisterStack, 0x1332, 0xC0000092},
      {"x87 denormal operand", UseDenormal, 0x1330, 0xC000008D},
      {"x87 underflow", Underflow, 0x1322, 0xC0000093},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seenRecord = {};
    faultFrame = nullptr;
    ASSERT_TRUE(Faulted(c.fault, c.controlWord));
    EXPECT_EQ(seenRecord.ExceptionCode, c.code);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(seenRecord.ExceptionAddress), seenContext.Rip);
    EXPECT_EQ(seenContext.Rbp, reinterpret_cast<std::uintptr_t>(faultFrame));
    EXPECT_EQ(seenContext.SegSs, CurrentStackSegment());
  }
}

TEST_F(ExceptionFilterTest, GivesAnAccessViolationItsKindAndAddress) {
  struct Case {
    void (*fault)();
    ULONG_PTR isWrite;
    ULONG_PTR address;
  };
  for (const Case& c : {Case{WriteToNull, 1, 0}, Case{ReadFromSixteen, 0, 16}}) {
    ASSERT_TRUE(Faulted(c.fault));
    EXPECT_EQ(seenRecord.ExceptionCode, STATUS_ACCESS_VIOLATION);
    ASSERT_EQ(seenRecord.NumberParameters, 2u);
    EXPECT_EQ(seenRecord.ExceptionInformation[0], c.isWrite);
    EXPECT_EQ(seenRecord.ExceptionInformation[1], c.address);
  }
}

// Continuing execution resumes the thread with every register as the filter left it.
TEST_F(ExceptionFilterTest, ContinuingResumesWithTheFiltersContext) {
  SetUnhandledExceptionFilter([](EXCEPTION_POINTERS* information) -> LONG {
    information->ContextRecord->Rip += 2;  // past the two bytes of ud2
    information->ContextRecord->Rax = 42;
    return EXCEPTION_CONTINUE_EXECUTION;
  });
  std::uint64_t value = 0;
  asm volatile("xorl %%eax, %%eax\n\tud2" : "=a"(value));
  EXPECT_EQ(value, 42u);
}

TEST_F(ExceptionFilterTest, SearchingOnTakesTheDefaultActionOfTheSignal) {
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
          SetUnhandledExceptionFilter(
              [](EXCEPTION_POINTERS*) -> LONG { return EXCEPTION_CONTINUE_SEARCH; });
          X87Reset(0x1332);
          c.fault();
          _exit(0);
        },
        testing::KilledBySignal(c.signal), "")
        << c.name;
  }
}

TEST_F(ExceptionFilterTest, ASentSignalIsNoFaultAndNeverReachesTheFilter) {
  EXPECT_EXIT(
      {
        SetUnhandledExceptionFilter([](EXCEPTION_POINTERS*) -> LONG { _exit(3); });
        raise(SIGSEGV);
        _exit(0);
      },
      testing::KilledBySignal(SIGSEGV), "");
}

// Once the filter is removed, every fault ends the process by its signal as if no filter had
// ever been installed; the removed filter is not asked.
TEST_F(ExceptionFilterTest, NoFilterLeavesEveryFaultToTheSignalsDefaultAction) {
  const LPTOP_LEVEL_EXCEPTION_FILTER exitThree = [](EXCEPTION_POINTERS*) -> LONG { _exit(3); };
  SetUnhandledExceptionFilter(exitThree);
  EXPECT_EQ(SetUnhandledExceptionFilter(nullptr), exitThree);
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
