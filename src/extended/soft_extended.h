#pragma once
// SoftExtended: the 80-bit extended real of the x87 unit, computed with integer arithmetic alone,
// so that every result, every rounding and every exception is the unit's own on machines without
// one. The layout is the unit's: a sign bit and a 15-bit exponent with bias 16383 in one word, a
// 64-bit significand with an explicit integer bit in the other.
//
// Each operation rounds to nearest, ties to even, at the 64-bit significand, with gradual
// underflow to denormals. Exceptions are recorded in the software unit's status word, and one
// that the software control word leaves unmasked ends the run as the unit's trap does. Only
// these rounding settings exist here: the precision and rounding fields of the control word are
// kept but do not change the arithmetic.

#include <bit>
#include <concepts>
#include <cstdint>
#include <type_traits>

#include "extended/extended_bits.h"

// The exception flags and masks, bit for bit those of the unit's status and control words.
inline constexpr std::uint16_t kInvalidOperation = 0x01;
inline constexpr std::uint16_t kDenormalOperand = 0x02;
inline constexpr std::uint16_t kDivisionByZero = 0x04;
inline constexpr std::uint16_t kOverflow = 0x08;
inline constexpr std::uint16_t kUnderflow = 0x10;
inline constexpr std::uint16_t kInexactResult = 0x20;
inline constexpr std::uint16_t kAllExceptions = 0x3F;

// The control word in force when a process starts: every exception masked.
inline constexpr std::uint16_t kStartingControlWord = 0x037F;

class SoftExtended;

// The software unit: its control word (the masks in the low six bits) and the sticky exception
// flags of its status word. The control word reads back as the unit's does: bits 6 and 8 to 12
// as loaded, bit 6 always set, bits 7 and 13 to 15 clear.
void SoftFpuReset(std::uint16_t controlWord);
std::uint16_t SoftFpuControlWord();
std::uint16_t SoftFpuStatusWord();

SoftExtended SoftAdd(SoftExtended a, SoftExtended b);
SoftExtended SoftSubtract(SoftExtended a, SoftExtended b);
SoftExtended SoftMultiply(SoftExtended a, SoftExtended b);
SoftExtended SoftDivide(SoftExtended a, SoftExtended b);
SoftExtended SoftSquareRoot(SoftExtended value);
SoftExtended SoftWidenSpecialDouble(std::uint64_t doubleBits);
// Rounds to double, to nearest, and returns the double's bits.
std::uint64_t SoftNarrowToDouble(SoftExtended value);

enum class SoftOrder { kLess, kEqual, kGreater, kUnordered };
// A quiet comparison raises the invalid-operation exception only for a signalling NaN; an
// ordered one (<, <=, >, >=) for any NaN, as the unit's two compare instructions do.
SoftOrder SoftCompare(SoftExtended a, SoftExtended b, bool ordered);

class SoftExtended {
 public:
  SoftExtended() = default;

  // Every integer up to 64 bits is exact in the 64-bit significand.
  template <std::integral Integer>
  constexpr SoftExtended(Integer value) {
    const bool negative = value < 0;
    const std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    if (magnitude == 0) {
      *this = FromBits(0, 0);
      return;
    }
    const int shift = std::countl_zero(magnitude);
    *this = FromBits(static_cast<std::uint16_t>((negative ? 0x8000 : 0) | (16383 + 63 - shift)),
                     magnitude << shift);
  }

  // Exact widening. Normal doubles are widened here; zeros, denormals, infinities and NaNs,
  // which may raise the denormal or invalid exception, out of line.
  //
  // This and every operator that may raise an exception are always inline, so that an unmasked
  // exception ends the run in the routine that computes, as the unit's trap does.
  [[gnu::always_inline]] constexpr SoftExtended(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const auto exponent = static_cast<std::uint16_t>((bits >> 52) & 0x7FF);
    if (exponent != 0 && exponent != 0x7FF) {
      *this = FromBits(static_cast<std::uint16_t>(((bits >> 48) & 0x8000) | (exponent + 15360)),
                       (std::uint64_t{1} << 63) | (bits << 11));
    } else if (std::is_constant_evaluated()) {
      *this = WidenSpecialQuietly(bits);
    } else {
      *this = SoftWidenSpecialDouble(bits);
    }
  }

  // A read of a volatile value, as code that keeps the compiler from folding its constants does.
  // A template, so that it is no copy constructor and the type stays trivially copyable.
  template <typename Volatile>
  requires std::same_as<Volatile, volatile SoftExtended> SoftExtended(const Volatile& value)
      : significand_(value.significand_), signAndExponent_(value.signAndExponent_) {}

  static constexpr SoftExtended FromBits(std::uint16_t signAndExponent, std::uint64_t significand) {
    SoftExtended value;
    value.significand_ = significand;
    value.signAndExponent_ = signAndExponent;
    return value;
  }
  constexpr std::uint16_t signAndExponent() const { return signAndExponent_; }
  constexpr std::uint64_t significand() const { return significand_; }

  // Zeros, denormals, infinities and NaNs of a double, without touching the status word.
  static constexpr SoftExtended WidenSpecialQuietly(std::uint64_t bits) {
    const auto sign = static_cast<std::uint16_t>((bits >> 48) & 0x8000);
    const std::uint64_t fraction = bits & 0x000FFFFFFFFFFFFF;
    if ((bits & 0x7FF0000000000000) != 0) {  // infinity or NaN; a NaN becomes quiet
      const std::uint64_t quiet = fraction != 0 ? std::uint64_t{1} << 62 : 0;
      return FromBits(sign | 0x7FFF, (std::uint64_t{1} << 63) | quiet | (fraction << 11));
    }
    if (fraction == 0) return FromBits(sign, 0);
    // A double denormal is fraction × 2^−1074, a normal extended value.
    const int shift = std::countl_zero(fraction);
    return FromBits(static_cast<std::uint16_t>(sign | (15372 - shift)), fraction << shift);
  }

  [[gnu::always_inline]] friend SoftExtended operator+(SoftExtended a, SoftExtended b) {
    return SoftAdd(a, b);
  }
  [[gnu::always_inline]] friend SoftExtended operator-(SoftExtended a, SoftExtended b) {
    return SoftSubtract(a, b);
  }
  [[gnu::always_inline]] friend SoftExtended operator*(SoftExtended a, SoftExtended b) {
    return SoftMultiply(a, b);
  }
  [[gnu::always_inline]] friend SoftExtended operator/(SoftExtended a, SoftExtended b) {
    return SoftDivide(a, b);
  }
  // Negation flips the sign bit and nothing else, NaNs included, and raises no exception.
  friend constexpr SoftExtended operator-(SoftExtended a) {
    return FromBits(a.signAndExponent_ ^ 0x8000, a.significand_);
  }
  friend constexpr SoftExtended operator+(SoftExtended a) { return a; }

  [[gnu::always_inline]] SoftExtended& operator+=(SoftExtended b) {
    return *this = SoftAdd(*this, b);
  }
  [[gnu::always_inline]] SoftExtended& operator-=(SoftExtended b) {
    return *this = SoftSubtract(*this, b);
  }
  [[gnu::always_inline]] SoftExtended& operator*=(SoftExtended b) {
    return *this = SoftMultiply(*this, b);
  }
  [[gnu::always_inline]] SoftExtended& operator/=(SoftExtended b) {
    return *this = SoftDivide(*this, b);
  }

  [[gnu::always_inline]] friend bool operator==(SoftExtended a, SoftExtended b) {
    return SoftCompare(a, b, false) == SoftOrder::kEqual;
  }
  [[gnu::always_inline]] friend bool operator!=(SoftExtended a, SoftExtended b) {
    return SoftCompare(a, b, false) != SoftOrder::kEqual;
  }
  [[gnu::always_inline]] friend bool operator<(SoftExtended a, SoftExtended b) {
    return SoftCompare(a, b, true) == SoftOrder::kLess;
  }
  [[gnu::always_inline]] friend bool operator>(SoftExtended a, SoftExtended b) {
    return SoftCompare(a, b, true) == SoftOrder::kGreater;
  }
  [[gnu::always_inline]] friend bool operator<=(SoftExtended a, SoftExtended b) {
    const SoftOrder order = SoftCompare(a, b, true);
    return order == SoftOrder::kLess || order == SoftOrder::kEqual;
  }
  [[gnu::always_inline]] friend bool operator>=(SoftExtended a, SoftExtended b) {
    const SoftOrder order = SoftCompare(a, b, true);
    return order == SoftOrder::kGreater || order == SoftOrder::kEqual;
  }

 private:
  std::uint64_t significand_;
  std::uint16_t signAndExponent_;
};

static_assert(std::is_trivially_copyable_v<SoftExtended>);

// |x|, by the sign bit alone.
constexpr SoftExtended SoftMagnitude(SoftExtended value) {
  return SoftExtended::FromBits(value.signAndExponent() & 0x7FFF, value.significand());
}

// int(x) and trunc(x), on the bits alone (extended_bits.h).
inline SoftExtended SoftIntegerPart(SoftExtended value) {
  const ExtendedBits integer = IntegerPartBits({value.signAndExponent(), value.significand()});
  return SoftExtended::FromBits(integer.signAndExponent, integer.significand);
}
inline std::int64_t SoftTruncateToInteger(SoftExtended value) {
  return TruncatedBits({value.signAndExponent(), value.significand()});
}
