// The faults of x86's own instructions: integer division by zero, an invalid instruction, a
// breakpoint, a single step, the kind of a failed access, and the x87 unit's exceptions, which
// trap under a control word that unmasks them whatever the build computes its extended reals with.

#include <cfloat>

#include "extended/x87_unit.h"
#include "faults/fault_routines.h"

volatile int quotient = 0;

namespace {
volatile int dividend = 1;
volatile int zeroDivisor = 0;
int* volatile nullPointer = nullptr;

volatile long double x87Zero = 0;
volatile long double x87MinusOne = -1;
volatile long double x87Huge = LDBL_MAX;  // far beyond the double range
volatile long double x87Tiny = LDBL_MIN;
volatile double doubleDenormal = 4.9e-324;
volatile double storedDouble = 0;
}  // namespace

[[gnu::noinline]] void DivideByZero() {
  BEFORE_FAULT();
  quotient = dividend / zeroDivisor;
  AroundFault();
}

[[gnu::noinline]] void IllegalInstruction() {
  BEFORE_FAULT();
  asm volatile("ud2");
  AroundFault();
}

[[gnu::noinline]] void Breakpoint() {
  BEFORE_FAULT();
  asm volatile("int3");
  AroundFault();
}

// The trap flag, set in the flags register, traps after the next instruction.
[[gnu::noinline]] void SingleStep() {
  BEFORE_FAULT();
#if defined(__x86_64__)
  asm volatile("pushfq\n\torq $0x100, (%%rsp)\n\tpopfq\n\tnop" ::: "cc");
#else
  asm volatile("pushfl\n\torl $0x100, (%%esp)\n\tpopfl\n\tnop" ::: "cc");
#endif
  AroundFault();
}

[[gnu::noinline]] void StoreTooLarge() {
  BEFORE_FAULT();
  storedDouble = X87StoreDouble(x87Huge);
  AroundFault();
}

[[gnu::noinline]] void DivideRealByZero() {
  BEFORE_FAULT();
  storedDouble = X87StoreDouble(1 / x87Zero);
  AroundFault();
}

[[gnu::noinline]] void RootOfMinusOne() {
  BEFORE_FAULT();
  storedDouble = X87StoreDouble(X87SquareRoot(x87MinusOne));
  AroundFault();
}

[[gnu::noinline]] void OverfillRegisterStack() {
  BEFORE_FAULT();
  asm volatile("fld1\n\tfld1\n\tfld1\n\tfld1\n\tfld1\n\tfld1\n\tfld1\n\tfld1\n\tfld1\n\tfwait");
  AroundFault();
}

[[gnu::noinline]] void UseDenormal() {
  BEFORE_FAULT();
  storedDouble = X87StoreDouble(static_cast<long double>(doubleDenormal) + 1);
  AroundFault();
}

[[gnu::noinline]] void Underflow() {
  BEFORE_FAULT();
  storedDouble = X87StoreDouble(x87Tiny * x87Tiny);
  AroundFault();
}

[[gnu::noinline]] void WriteToNull() {
  BEFORE_FAULT();
  *nullPointer = 1;
  AroundFault();
}

[[gnu::noinline]] void ReadFromNull() {
  BEFORE_FAULT();
  quotient = *nullPointer;
  AroundFault();
}
