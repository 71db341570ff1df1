#pragma once
// The x87 unit's control word.

#include <cstdint>

// Reinitialises the unit, clearing any pending exception, and loads the control word.
inline void ResetFpu(std::uint16_t controlWord) {
  asm volatile("fninit\n\tfldcw %0" : : "m"(controlWord));
}

inline std::uint16_t FpuControlWord() {
  std::uint16_t controlWord;
  asm volatile("fnstcw %0" : "=m"(controlWord));
  return controlWord;
}
