// The faults of aarch64's own instructions: an undefined instruction and a breakpoint. Integer
// division by zero does not trap on this processor (the quotient is 0), and neither do its
// floating-point exceptions.

#include "faults/fault_routines.h"

volatile int quotient = 0;

namespace {
volatile int dividend = 7;
volatile int zeroDivisor = 0;
}  // namespace

[[gnu::noinline]] void DivideByZero() {
  BEFORE_FAULT();
  quotient = dividend / zeroDivisor;
  AroundFault();
}

[[gnu::noinline]] void IllegalInstruction() {
  BEFORE_FAULT();
  asm volatile("udf #0");
  AroundFault();
}

[[gnu::noinline]] void Breakpoint() {
  BEFORE_FAULT();
  asm volatile("brk #0");
  AroundFault();
}
