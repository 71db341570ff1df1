#pragma once
// An extended real as the two words the x87 unit stores in memory, and the operations that work
// on those words alone, the same for the unit's own values and for the software unit's.

#include <cstdint>

struct ExtendedBits {
  std::uint16_t signAndExponent;
  std::uint64_t significand;
};

// int(x): x with its fraction bits cleared, toward zero; exact, and never raises an exception.
// Infinities and NaNs come back unchanged.
ExtendedBits IntegerPartBits(ExtendedBits value);

// trunc(x): x truncated toward zero to a 64-bit integer, raising no exception. Beyond the range
// of the integer (and for infinities and NaNs) the result is the integer indefinite
// 0x8000000000000000, as the unit's truncating store gives it.
std::int64_t TruncatedBits(ExtendedBits value);
