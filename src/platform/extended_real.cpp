#include "platform/extended_real.h"

// The software unit has its own, in soft_extended_integer.cpp.
#if !EXTENDED_REAL_IN_SOFTWARE

ExtendedReal IntegerPart(ExtendedReal value) {
  ExtendedBits bits = BitsOf(value);
  const int exponent = (bits.signAndExponent & 0x7FFF) - 16383;
  if (exponent >= 63) return value;  // no fraction bits, or not a finite number
  if (exponent < 0) return ExtendedFromBits(bits.signAndExponent & 0x8000, 0);
  const std::uint64_t fractionMask = (std::uint64_t{1} << (63 - exponent)) - 1;
  return ExtendedFromBits(bits.signAndExponent, bits.significand & ~fractionMask);
}

std::int64_t TruncateToInteger(ExtendedReal value) {
  ExtendedBits bits = BitsOf(value);
  const int exponent = (bits.signAndExponent & 0x7FFF) - 16383;
  if (exponent < 0) return 0;
  // What the unit's own truncating store gives for a value that no 64-bit integer holds (2^63 and
  // above, the infinities, NaNs): the integer indefinite, -2^63.
  constexpr auto kIntegerIndefinite = static_cast<std::int64_t>(std::uint64_t{1} << 63);
  if (exponent > 63) return kIntegerIndefinite;
  const std::uint64_t magnitude = bits.significand >> (63 - exponent);
  if ((magnitude >> 63) != 0) return kIntegerIndefinite;
  return (bits.signAndExponent & 0x8000) ? -static_cast<std::int64_t>(magnitude)
                                         : static_cast<std::int64_t>(magnitude);
}

#endif
