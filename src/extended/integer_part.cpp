// The integer part and the truncation to a 64-bit integer: both work on the bits alone, so one
// implementation serves the x87 unit's values and the software unit's.

#include "extended/extended_bits.h"

namespace {
constexpr int kExponentBias = 16383;

int UnbiasedExponent(ExtendedBits value) {
  return (value.signAndExponent & 0x7FFF) - kExponentBias;
}
}  // namespace

ExtendedBits IntegerPartBits(ExtendedBits value) {
  const int exponent = UnbiasedExponent(value);
  if (exponent >= 63) return value;  // no fraction bits, or not a finite number
  if (exponent < 0) return {static_cast<std::uint16_t>(value.signAndExponent & 0x8000), 0};
  const std::uint64_t fractionMask = (std::uint64_t{1} << (63 - exponent)) - 1;
  return {value.signAndExponent, value.significand & ~fractionMask};
}

std::int64_t TruncatedBits(ExtendedBits value) {
  constexpr auto kIntegerIndefinite = static_cast<std::int64_t>(std::uint64_t{1} << 63);
  const bool negative = (value.signAndExponent & 0x8000) != 0;
  const int exponent = UnbiasedExponent(value);
  if (exponent < 0) return 0;
  if (exponent > 63) return kIntegerIndefinite;
  const std::uint64_t magnitude = value.significand >> (63 - exponent);
  // From 2^63 up only −2^63 itself fits.
  if ((magnitude >> 63) != 0) return kIntegerIndefinite;
  return negative ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
}
