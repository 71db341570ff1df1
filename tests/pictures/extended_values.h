#pragma once
// Extended reals as the processor's long double, for comparing and printing them in the tests of
// either build (the software build's ExtendedReal is a class of its own).

#include <bit>
#include <cstdint>

#include "extended/extended_real.h"

inline long double Value(ExtendedReal x) {
  const ExtendedBits bits = BitsOf(x);
  struct Memory {
    std::uint64_t significand;
    std::uint16_t signAndExponent;
    std::uint16_t padding[(sizeof(long double) - 10) / 2];
  };
  return std::bit_cast<long double>(Memory{bits.significand, bits.signAndExponent, {}});
}
