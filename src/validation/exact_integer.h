#pragma once
// ExactInteger: a signed integer of fixed capacity, held as its sign and its magnitude in 32-bit
// limbs, least significant first. The true length is worked out from the task's doubles in these
// integers with no rounding at all. The capacity holds the largest product that the true length's
// comparisons form for any seven doubles (about 33,500 bits); nothing is allocated, and since a
// value takes 4.4 KiB, its users keep their integers in static storage, not on the stack.

#include <cstdint>

#include "extended/extended_real.h"

struct ExactInteger {
  static constexpr std::int32_t kLimbs = 1100;
  std::int32_t size = 0;  // limbs in use; the highest of them is nonzero, and 0 is size 0
  bool negative = false;  // never set for 0
  std::uint32_t limbs[kLimbs];
};

// A double as an integer times a power of two, exactly: the value is significand × 2^exponent.
struct DoubleParts {
  std::uint64_t significand;  // 0 for a zero
  std::int32_t exponent;
  bool negative;  // the sign bit, so set for −0 too
};

DoubleParts PartsOf(double value);

// result := magnitude × 2^shift, negated when negative is set; shift is at least 0.
void SetShifted(ExactInteger& result, std::uint64_t magnitude, bool negative, std::int32_t shift);

void Copy(ExactInteger& result, const ExactInteger& value);

// The result may be either operand.
void Add(ExactInteger& result, const ExactInteger& a, const ExactInteger& b);
void Subtract(ExactInteger& result, const ExactInteger& a, const ExactInteger& b);

// The result must be neither operand.
void Multiply(ExactInteger& result, const ExactInteger& a, const ExactInteger& b);

// value := value × factor, and value := value × 2^bits (bits at least 0), in place.
void MultiplySmall(ExactInteger& value, std::uint32_t factor);
void ShiftLeft(ExactInteger& value, std::int32_t bits);

// −1, 0 or 1.
int Sign(const ExactInteger& value);
int Compare(const ExactInteger& a, const ExactInteger& b);

// The number of bits of the magnitude: 0 for 0.
std::int32_t BitLength(const ExactInteger& value);

// value × 2^scale as an extended real, its magnitude cut to the 64 leading bits (toward zero):
// within 2^-63 of the value, relatively.
ExtendedReal ApproximateExtended(const ExactInteger& value, std::int32_t scale);
