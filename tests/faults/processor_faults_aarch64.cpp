// The faults of aarch64's own instructions: an undefined instruction and a breakpoint. Integer
// division by zero does not trap on this processor (the quotient is 0), and neither do its
// floating-point exceptions; the run's extended reals are the software unit's, whose faults the
// soft fault program meets.

#include "faults/processor_faults.h"

namespace {
volatile int dividend = 1;
volatile int zeroDivisor = 0;
}  // namespace

[[gnu::noinline]] void DivideByZero() {
  AroundFault();
  zeroDivisor = dividend / zeroDivisor;
  AroundFault();
}

[[gnu::noinline]] void IllegalInstruction() {
  AroundFault();
  asm volatile("udf #0");
  AroundFault();
}

[[gnu::noinline]] void Breakpoint() {
  AroundFault();
  asm volatile("brk #0");
  AroundFault();
}

std::span<const ProcessorFaultRoutine> ProcessorFaultRoutines() {
  static constexpr ProcessorFaultRoutine kRoutines[] = {
      {"divide", DivideByZero},
      {"illegal", IllegalInstruction},
      {"breakpoint", Breakpoint},
  };
  return kRoutines;
}

// No unit of this processor takes part in the run's arithmetic.
void ShowFloatingPointStateAtFailure() {}
