// The faults of aarch64's own instructions that the fault program meets: an undefined instruction
// and a breakpoint, and an integer division by zero, which does not trap on this processor. Its
// floating-point exceptions do not trap either; the run's extended reals are the software unit's,
// whose faults the soft fault program meets.

#include "faults/processor_faults.h"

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
