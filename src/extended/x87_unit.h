#pragma once
// The x87 unit's own instructions that the extended reals rest on where the unit is there: the
// narrowing store, the square root and the reset. Only for x86 builds; tests that hold
// the software unit or the fault handling against the processor use them whatever the build
// computes with.

#include <cstdint>

// Rounds to double, to nearest, and stores. A value beyond the double range raises the unit's
// overflow exception here, and the wait right after the store delivers it at once, before the
// stored value can be used, when the control word traps overflow. Always inline, so that a fault
// lies in the routine that stores.
[[gnu::always_inline]] inline double X87StoreDouble(long double value) {
  double stored;
  asm volatile("fstl %0\n\tfwait" : "=m"(stored) : "t"(value));
  return stored;
}

// The square root, rounded once to the 64-bit significand.
[[gnu::always_inline]] inline long double X87SquareRoot(long double value) {
  asm("fsqrt" : "+t"(value));
  return value;
}

// The control word that the last reset loaded; the unit's own after its initialisation, every
// exception masked, until then. Kept in memory, because a unit that does not trap (under an
// emulator) may not keep the exception masks either.
inline std::uint16_t X87LoadedControlWord = 0x037F;

// Reinitialises the unit, clearing any pending exception, and loads the control word.
inline void X87Reset(std::uint16_t controlWord) {
  X87LoadedControlWord = controlWord;
  asm volatile("fninit\n\tfldcw %0" : : "m"(controlWord));
}

// Whether the loaded control word leaves the overflow exception unmasked, so that it traps.
inline bool X87OverflowTraps() {
  constexpr std::uint16_t kOverflowMask = 0x0008;
  return (X87LoadedControlWord & kOverflowMask) == 0;
}

// Waits for the unit, which delivers an unmasked exception that it holds pending.
inline void X87Wait() {
  asm volatile("fwait");
}
