// The faults of x86's own instructions: integer division by zero, an invalid instruction, a
// breakpoint, and the x87 unit's overflow, division by zero and invalid operation, which trap
// under the run's control word whatever the build computes its extended reals with.

#include <unistd.h>

#include <cfloat>
#include <cstdint>
#include <cstdio>

#include "extended/x87_unit.h"
#include "faults/processor_faults.h"
#include "process/run_errors.h"

namespace {
volatile int dividend = 1;
volatile int zeroDivisor = 0;

volatile long double x87Zero = 0;
volatile long double x87MinusOne = -1;
volatile long double x87Huge = LDBL_MAX;  // far beyond the double range
volatile double storedDouble = 0;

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

[[gnu::noinline]] void DivideByZero() {
  AroundFault();
  zeroDivisor = dividend / zeroDivisor;
  AroundFault();
}

[[gnu::noinline]] void StoreTooLarge() {
  AroundFault();
  storedDouble = X87StoreDouble(x87Huge);
  AroundFault();
}

[[gnu::noinline]] void DivideRealByZero() {
  AroundFault();
  storedDouble = X87StoreDouble(1 / x87Zero);
  AroundFault();
}

[[gnu::noinline]] void RootOfMinusOne() {
  AroundFault();
  storedDouble = X87StoreDouble(X87SquareRoot(x87MinusOne));
  AroundFault();
}

[[gnu::noinline]] void IllegalInstruction() {
  AroundFault();
  asm volatile("ud2");
  AroundFault();
}

[[gnu::noinline]] void Breakpoint() {
  AroundFault();
  asm volatile("int3");
  AroundFault();
}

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
