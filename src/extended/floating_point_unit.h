#pragma once
// Resetting the unit that computes this build's extended reals, the x87 unit or the software
// unit, whose control word has the same bits.

#include <cstdint>

#include "extended/extended_choice.h"

#if !EXTENDED_REAL_IN_SOFTWARE

#include "extended/x87_unit.h"

// Reinitialises the unit, clearing any pending exception, and loads the control word.
inline void ResetFpu(std::uint16_t controlWord) {
  X87Reset(controlWord);
}

// Delivers an unmasked exception that the unit holds pending since its last operation, as the
// next floating-point instruction that waits for the unit would.
inline void WaitForFpu() {
  X87Wait();
}

#else

#include "extended/soft_extended.h"

// Clears the unit's exception flags and loads the control word.
inline void ResetFpu(std::uint16_t controlWord) {
  SoftFpuReset(controlWord);
}

// The software unit delivers an unmasked exception at the operation that raises it: nothing is
// ever pending.
inline void WaitForFpu() {}

#endif
