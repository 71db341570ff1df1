#pragma once
// The x87 unit's control word.

#include <cstdint>

#include "platform/soft_extended_choice.h"

#if !EXTENDED_REAL_IN_SOFTWARE

// Reinitialises the unit, clearing any pending exception, and loads the control word.
inline void ResetFpu(std::uint16_t controlWord) {
  asm volatile("fninit\n\tfldcw %0" : : "m"(controlWord));
}

inline std::uint16_t FpuControlWord() {
  std::uint16_t controlWord;
  asm volatile("fnstcw %0" : "=m"(controlWord));
  return controlWord;
}

#else  // the software unit's control word, with the same bits

#include "platform/soft_extended.h"

// Clears the unit's exception flags and loads the control word.
inline void ResetFpu(std::uint16_t controlWord) {
  SoftFpuReset(controlWord);
}

inline std::uint16_t FpuControlWord() {
  return SoftFpuControlWord();
}

#endif
