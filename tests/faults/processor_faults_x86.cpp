// The faults of x86's own instructions that the fault program meets: integer division by zero, an
// invalid instruction, a breakpoint, and the x87 unit's overflow, division by zero and invalid
// operation, which trap under the run's control word.

#include <unistd.h>

#include <cstdint>
#include <cstdio>

#include "faults/processor_faults.h"
#include "process/run_errors.h"

namespace {
void WriteFpuState(std::uint32_t, std::uintptr_t, std::uintptr_t) {
  std::uint16_t status, control;
  asm volatile("fnstsw %0\n\tfnstcw %1" : "=m"(status), "=m"(control));
  // Bit 6 of the control word is reserved, and the unit reads it back as set whatever was loaded.
  control &= ~0x0040;
  char line[64];
  const int length = std::snprintf(line, sizeof line, "x87 status %04X control %04X\n", status,
                                   static_cast<unsigned>(control));
  if (write(STDERR_FILENO, line, static_cast<std::size_t>(length)) < 0) return;
}
}  // namespace

std::span<const ProcessorFaultRoutine> ProcessorFaultRoutines() {
  static constexpr ProcessorFaultRoutine kRoutines[] = {
      {"divide", DivideByZero}, {"store", StoreTooLarge},        {"real-divide", DivideRealByZero},
      {"root", RootOfMinusOne}, {"illegal", IllegalInstruction}, {"breakpoint", Breakpoint},
  };
  return kRoutines;
}

void ShowFloatingPointStateAtFailure() {
  ErrorHook = WriteFpuState;
}
