#pragma once
// The x87 unit's control and status words.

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

// The status word: the exception flags in its low six bits.
inline std::uint16_t FpuStatusWord() {
  std::uint16_t statusWord;
  asm volatile("fnstsw %0" : "=m"(statusWord));
  return statusWord;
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

inline std::uint16_t FpuStatusWord() {
  return SoftFpuStatusWord();
}

#endif
