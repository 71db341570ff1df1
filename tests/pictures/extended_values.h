#pragma once
// Extended reals as the processor's long double, for comparing and printing them in the tests of
// either build (the software build's ExtendedReal is a class of its own). The value is built from
// its bits by scaling, so that it is exact wherever long double holds every extended real: the
// x87 format itself, or a wider one such as aarch64's quadruple precision.

#include <cmath>
#include <cstdint>
#include <limits>

#include "extended/extended_real.h"

inline long double Value(ExtendedReal x) {
  const ExtendedBits bits = BitsOf(x);
  const bool negative = (bits.signAndExponent & 0x8000) != 0;
  const int biasedExponent = bits.signAndExponent & 0x7FFF;
  long double magnitude;
  if (biasedExponent == 0x7FFF) {
    // Below the integer bit, a zero fraction is an infinity and any other a NaN.
    magnitude = (bits.significand << 1) == 0 ? std::numeric_limits<long double>::infinity()
                                             : std::numeric_limits<long double>::quiet_NaN();
  } else {
    // A denormal has the exponent of the smallest normal, with its integer bit clear.
    const int exponent = (biasedExponent == 0 ? 1 : biasedExponent) - 16383 - 63;
    magnitude = std::ldexp(static_cast<long double>(bits.significand), exponent);
  }
  return negative ? -magnitude : magnitude;
}
