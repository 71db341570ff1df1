// The integer part and the truncation to a 64-bit integer in the software unit: both work on
// the bits alone.

#include "platform/soft_extended.h"

SoftExtended SoftIntegerPart(SoftExtended value) {
  const int exponent = (value.signAndExponent() & 0x7FFF) - 16383;
  if (exponent >= 63) return value;  // no fraction bits, or not a finite number
  if (exponent < 0) return SoftExtended::FromBits(value.signAndExponent() & 0x8000, 0);
  const std::uint64_t fractionMask = (std::uint64_t{1} << (63 - exponent)) - 1;
  return SoftExtended::FromBits(value.signAndExponent(), value.significand() & ~fractionMask);
}

std::int64_t SoftTruncateToInteger(SoftExtended value) {
  constexpr auto kIntegerIndefinite = static_cast<std::int64_t>(std::uint64_t{1} << 63);
  const bool negative = (value.signAndExponent() & 0x8000) != 0;
  const int exponent = (value.signAndExponent() & 0x7FFF) - 16383;
  if (exponent < 0) return 0;
  if (exponent > 63) return kIntegerIndefinite;
  const std::uint64_t magnitude = value.significand() >> (63 - exponent);
  // From 2^63 up only −2^63 itself fits.
  if ((magnitude >> 63) != 0) return kIntegerIndefinite;
  return negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
}
