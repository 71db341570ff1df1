#pragma once
// ExtendedReal: the 80-bit extended real of the x87 unit (sign bit, 15-bit exponent with bias
// 16383, 64-bit significand with an explicit integer bit). All of the checker's arithmetic is
// done in it, and a value becomes a double only through StoreDouble.
//
// Code above this header uses only the arithmetic operators, comparisons and the functions
// declared here on ExtendedReal, never the standard library's mathematics, and writes its
// constants as integers or through ExtendedFromBits.
//
// It is the x87 unit's own long double wherever the compiler gives that format, and the software
// unit of soft_extended.h, with the same results bit for bit, elsewhere or when the build asks
// for it (EXTENDED_SOFTWARE).

#include <cstdint>

#include "extended/extended_bits.h"
#include "extended/extended_choice.h"

#if !EXTENDED_REAL_IN_SOFTWARE

#include <bit>
#include <cfloat>

#include "extended/x87_unit.h"

static_assert(LDBL_MANT_DIG == 64 && LDBL_MAX_EXP == 16384 && LDBL_MIN_EXP == -16381,
              "ExtendedReal needs long double to be the x87 80-bit extended format "
              "(64-bit significand, 15-bit exponent): build on x86 or x86-64 with GCC or Clang");

using ExtendedReal = long double;

namespace extended_layout {
// Packed, because a 32-bit Windows build aligns the 64-bit word to 8 bytes inside a record, while
// the unit's own value is only 4-byte aligned there.
struct [[gnu::packed]] Memory {
  std::uint64_t significand;
  std::uint16_t signAndExponent;
  // Up to the type's size: 16 bytes on x86-64, 12 on 32-bit x86.
  std::uint16_t padding[(sizeof(long double) - 10) / 2];
};
}  // namespace extended_layout

constexpr ExtendedReal ExtendedFromBits(std::uint16_t signAndExponent, std::uint64_t significand) {
  return std::bit_cast<ExtendedReal>(extended_layout::Memory{significand, signAndExponent, {}});
}

inline ExtendedBits BitsOf(ExtendedReal value) {
  const auto memory = std::bit_cast<extended_layout::Memory>(value);
  return {memory.signAndExponent, memory.significand};
}

// The unit traps an overflow only where the processor delivers its traps: under an emulator
// (qemu-user, valgrind) it gives an infinity, and the run would go on with it. So every result
// that the trap would have stopped is checked as well, after the point where the unit reports a
// pending fault: natively the trap has come first, and the check finds what no trap reported.
// This raises the overflow as the trap would, at the check's own address in the routine that
// called it; it never returns, but is not declared so, so that the address it returns to lies
// inside that routine and not past its end.
[[gnu::noinline]] void RaiseUntrappedOverflow();

// An infinite result while overflow traps, which only an overflow that did not trap gives: every
// value is finite.
[[gnu::always_inline]] inline void CheckForOverflow(ExtendedReal result) {
  const ExtendedBits bits = BitsOf(result);
  if ((bits.signAndExponent & 0x7FFF) == 0x7FFF && bits.significand == 0x8000000000000000 &&
      X87OverflowTraps()) {
    RaiseUntrappedOverflow();
  }
}

// Rounds the value to double, to nearest, and stores it: the one place where the system narrows.
// A value beyond the double range raises the unit's overflow exception here, which the wait
// after the store delivers at once; where it does not trap, the stored infinity is raised as the
// overflow. Always inline, so that a fault lies in the routine that stores.
[[gnu::always_inline]] inline double StoreDouble(ExtendedReal value) {
  const double stored = X87StoreDouble(value);
  if ((std::bit_cast<std::uint64_t>(stored) & 0x7FFFFFFFFFFFFFFF) == 0x7FF0000000000000 &&
      X87OverflowTraps()) {
    RaiseUntrappedOverflow();
  }
  return stored;
}

// The square root, rounded once to the 64-bit significand.
inline ExtendedReal SquareRoot(ExtendedReal value) {
  return X87SquareRoot(value);
}

// |x|, by the sign bit alone.
inline ExtendedReal Magnitude(ExtendedReal value) {
  return __builtin_fabsl(value);
}

// int(x): x with its fraction dropped, toward zero. Exact, and never raises an exception.
inline ExtendedReal IntegerPart(ExtendedReal value) {
  const ExtendedBits integer = IntegerPartBits(BitsOf(value));
  return ExtendedFromBits(integer.signAndExponent, integer.significand);
}

// frac(x) = x − int(x), which is exact.
inline ExtendedReal FractionPart(ExtendedReal value) {
  return value - IntegerPart(value);
}

// trunc(x): x truncated toward zero to a 64-bit integer; for values of magnitude below 2^63.
inline std::int64_t TruncateToInteger(ExtendedReal value) {
  return TruncatedBits(BitsOf(value));
}

#else  // the software unit

#include "extended/soft_extended.h"

using ExtendedReal = SoftExtended;

constexpr ExtendedReal ExtendedFromBits(std::uint16_t signAndExponent, std::uint64_t significand) {
  return SoftExtended::FromBits(signAndExponent, significand);
}

inline ExtendedBits BitsOf(ExtendedReal value) {
  return {value.signAndExponent(), value.significand()};
}

// The software unit raises every unmasked exception at the operation itself: nothing is left to
// check.
[[gnu::always_inline]] inline void CheckForOverflow(ExtendedReal) {}

// Rounds the value to double, to nearest, and stores it: the one place where the system narrows.
// A value beyond the double range raises the unit's overflow exception here, which ends the run
// before the stored value can be used when the control word traps overflow.
[[gnu::always_inline]] inline double StoreDouble(ExtendedReal value) {
  return std::bit_cast<double>(SoftNarrowToDouble(value));
}

// The square root, rounded once to the 64-bit significand. This and FractionPart may raise an
// exception, so they are always inline, like the operators, for the fault to lie in the routine
// that computes.
[[gnu::always_inline]] inline ExtendedReal SquareRoot(ExtendedReal value) {
  return SoftSquareRoot(value);
}

// |x|, by the sign bit alone.
inline ExtendedReal Magnitude(ExtendedReal value) {
  return SoftMagnitude(value);
}

// int(x): x with its fraction dropped, toward zero. Exact, and never raises an exception.
inline ExtendedReal IntegerPart(ExtendedReal value) {
  return SoftIntegerPart(value);
}

// frac(x) = x − int(x), which is exact.
[[gnu::always_inline]] inline ExtendedReal FractionPart(ExtendedReal value) {
  return value - IntegerPart(value);
}

// trunc(x): x truncated toward zero to a 64-bit integer; for values of magnitude below 2^63.
inline std::int64_t TruncateToInteger(ExtendedReal value) {
  return SoftTruncateToInteger(value);
}

#endif
