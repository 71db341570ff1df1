/*
 * Does exact arithmetic on sign-and-magnitude integers in fixed arrays, and converts to and from
 * floating point at the edges. PartsOf splits a double, SetShifted turns a significand into an
 * integer, the arithmetic combines such integers, and ApproximateExtended rounds a result off at
 * the end. Signed addition and subtraction both come down to AddSigned, which picks a magnitude
 * operation by the signs. Comparisons and bit lengths rely on trimmed values, so the operations
 * that could leave zero limbs on top end in Trim.
 */
#include "validation/exact_integer.h"

#include <bit>

namespace {
constexpr std::int32_t kLimbBits = 32;

// Restores the form that the other functions rely on. CompareMagnitudes judges by size first, so a
// zero limb left on top would make a small number look larger than a big one.
void Trim(ExactInteger& value) {
  while (value.size > 0 && value.limbs[value.size - 1] == 0) --value.size;
  if (value.size == 0) value.negative = false;
}

int CompareMagnitudes(const ExactInteger& a, const ExactInteger& b) {
  if (a.size != b.size) return a.size < b.size ? -1 : 1;
  for (std::int32_t i = a.size - 1; i >= 0; --i) {
    if (a.limbs[i] != b.limbs[i]) return a.limbs[i] < b.limbs[i] ? -1 : 1;
  }
  return 0;
}

// |result| := |a| + |b|. Each limb of the operands is read before the result's limb of the same
// place is written, so the result may be an operand.
void AddMagnitudes(ExactInteger& result, const ExactInteger& a, const ExactInteger& b) {
  const std::int32_t longer = a.size > b.size ? a.size : b.size;
  std::uint64_t carry = 0;
  for (std::int32_t i = 0; i < longer; ++i) {
    // The sum is formed in 64 bits: two full limbs and a carry exceed 32 bits, and the excess is
    // the next carry, 0 or 1.
    const std::uint64_t sum =
        carry + (i < a.size ? a.limbs[i] : 0u) + (i < b.size ? b.limbs[i] : 0u);
    result.limbs[i] = static_cast<std::uint32_t>(sum);
    carry = sum >> kLimbBits;
  }
  result.size = longer;
  if (carry != 0) result.limbs[result.size++] = static_cast<std::uint32_t>(carry);
}

// |result| := |a| − |b|, for |a| ≥ |b|; the result may be an operand.
void SubtractMagnitudes(ExactInteger& result, const ExactInteger& a, const ExactInteger& b) {
  std::uint32_t borrow = 0;
  for (std::int32_t i = 0; i < a.size; ++i) {
    // Kept in 64 bits: a limb of 0xFFFFFFFF plus a borrow is 2^32, which 32 bits would wrap to 0,
    // losing the borrow.
    const std::uint64_t taken = std::uint64_t{i < b.size ? b.limbs[i] : 0u} + borrow;
    borrow = a.limbs[i] < taken ? 1 : 0;
    result.limbs[i] = static_cast<std::uint32_t>(a.limbs[i] - taken);
  }
  result.size = a.size;
  Trim(result);
}

// result := a + b, where b's sign is taken as bNegative.
void AddSigned(ExactInteger& result, const ExactInteger& a, const ExactInteger& b, bool bNegative) {
  if (a.negative == bNegative) {
    AddMagnitudes(result, a, b);
    result.negative = bNegative;
  } else if (CompareMagnitudes(a, b) >= 0) {
    const bool negative = a.negative;
    SubtractMagnitudes(result, a, b);
    result.negative = negative && result.size != 0;
  } else {
    // The larger magnitude must come first and gives the sign: 3 + (−5) becomes −(5 − 3) = −2.
    SubtractMagnitudes(result, b, a);
    result.negative = bNegative && result.size != 0;
  }
}
}  // namespace

// Expects a finite value, as the exponent field 2047 gets no case of its own. 1.0 has the field
// 1023 and gives 2^52 × 2^-52.
DoubleParts PartsOf(double value) {
  const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
  const std::uint64_t fraction = bits & 0x000FFFFFFFFFFFFFu;
  const std::int32_t biased = static_cast<std::int32_t>((bits >> 52) & 0x7FF);
  const bool negative = (bits >> 63) != 0;
  // Zeros and subnormals have no implicit leading bit, and share the exponent of the smallest
  // normals: 1 − 1075 = −1074.
  if (biased == 0) return {fraction, -1074, negative};
  return {fraction | 0x0010000000000000u, biased - 1075, negative};
}

void SetShifted(ExactInteger& result, std::uint64_t magnitude, bool negative, std::int32_t shift) {
  const std::int32_t limbShift = shift / kLimbBits;
  const std::int32_t bitShift = shift % kLimbBits;
  for (std::int32_t i = 0; i < limbShift; ++i) result.limbs[i] = 0;
  const std::uint64_t low = magnitude << bitShift;
  // A shift by 64 is undefined, so a bitShift of 0 is handled apart. The magnitude moved by at
  // most 31 bits takes up to 95 bits, hence three limbs; a shift of 40 is one whole limb and 8
  // bits.
  const std::uint64_t high = bitShift == 0 ? 0 : magnitude >> (64 - bitShift);
  result.limbs[limbShift] = static_cast<std::uint32_t>(low);
  result.limbs[limbShift + 1] = static_cast<std::uint32_t>(low >> kLimbBits);
  result.limbs[limbShift + 2] = static_cast<std::uint32_t>(high);
  result.size = limbShift + 3;
  result.negative = negative;
  Trim(result);
}

void Copy(ExactInteger& result, const ExactInteger& value) {
  for (std::int32_t i = 0; i < value.size; ++i) result.limbs[i] = value.limbs[i];
  result.size = value.size;
  result.negative = value.negative;
}

void Add(ExactInteger& result, const ExactInteger& a, const ExactInteger& b) {
  AddSigned(result, a, b, b.negative);
}

void Subtract(ExactInteger& result, const ExactInteger& a, const ExactInteger& b) {
  // Subtracting is adding b with its sign turned; a zero b keeps its sign, as 0 is never negative.
  AddSigned(result, a, b, !b.negative && b.size != 0);
}

// Schoolbook: each limb of a times the whole of b, added in at its place.
void Multiply(ExactInteger& result, const ExactInteger& a, const ExactInteger& b) {
  if (a.size == 0 || b.size == 0) {
    result.size = 0;
    result.negative = false;
    return;
  }
  const std::int32_t size = a.size + b.size;
  // The users' products are bounded well inside the capacity; beyond it memory would be
  // overwritten, so the program stops instead.
  if (size > ExactInteger::kLimbs) __builtin_trap();
  // The rows below add into these limbs, so they must start at 0. This is also why the result
  // cannot be an operand: its limbs would be lost here.
  for (std::int32_t i = 0; i < size; ++i) result.limbs[i] = 0;
  for (std::int32_t i = 0; i < a.size; ++i) {
    std::uint64_t carry = 0;
    const std::uint64_t factor = a.limbs[i];
    for (std::int32_t j = 0; j < b.size; ++j) {
      // Cannot overflow: (2^32 − 1)^2 + 2 × (2^32 − 1) is exactly 2^64 − 1.
      const std::uint64_t sum = factor * b.limbs[j] + result.limbs[i + j] + carry;
      result.limbs[i + j] = static_cast<std::uint32_t>(sum);
      carry = sum >> kLimbBits;
    }
    // Assigned, not added: the earlier rows end one place lower, so this limb is still 0.
    result.limbs[i + b.size] = static_cast<std::uint32_t>(carry);
  }
  result.size = size;
  result.negative = a.negative != b.negative;
  Trim(result);
}

void MultiplySmall(ExactInteger& value, std::uint32_t factor) {
  std::uint64_t carry = 0;
  for (std::int32_t i = 0; i < value.size; ++i) {
    const std::uint64_t product = std::uint64_t{value.limbs[i]} * factor + carry;
    value.limbs[i] = static_cast<std::uint32_t>(product);
    carry = product >> kLimbBits;
  }
  if (carry != 0) {
    if (value.size == ExactInteger::kLimbs) __builtin_trap();
    value.limbs[value.size++] = static_cast<std::uint32_t>(carry);
  }
  // Matters for a factor of 0, which leaves zero limbs behind.
  Trim(value);
}

void ShiftLeft(ExactInteger& value, std::int32_t bits) {
  if (value.size == 0) return;
  const std::int32_t limbShift = bits / kLimbBits;
  const std::int32_t bitShift = bits % kLimbBits;
  const std::int32_t size = value.size + limbShift + 1;
  if (size > ExactInteger::kLimbs) __builtin_trap();
  // From the top down, because the shift is in place: each limb is built from limbs at its own
  // place or lower, which must not be overwritten yet.
  for (std::int32_t i = size - 1; i >= 0; --i) {
    const std::int32_t from = i - limbShift;
    const std::uint64_t high = from >= 0 && from < value.size ? value.limbs[from] : 0u;
    const std::uint64_t low = from >= 1 && from - 1 < value.size ? value.limbs[from - 1] : 0u;
    // The upper half of a two-limb window after the shift. 0xF0000001 shifted by 4 gives
    // 0x00000010 in limb 0 and 0xF in limb 1.
    value.limbs[i] =
        static_cast<std::uint32_t>(((high << kLimbBits | low) << bitShift) >> kLimbBits);
  }
  value.size = size;
  Trim(value);
}

int Sign(const ExactInteger& value) {
  if (value.size == 0) return 0;
  return value.negative ? -1 : 1;
}

int Compare(const ExactInteger& a, const ExactInteger& b) {
  if (a.negative != b.negative) return a.negative ? -1 : 1;
  const int magnitudes = CompareMagnitudes(a, b);
  // Among negatives the larger magnitude is the smaller number: −5 is below −3.
  return a.negative ? -magnitudes : magnitudes;
}

std::int32_t BitLength(const ExactInteger& value) {
  if (value.size == 0) return 0;
  // Counts on a nonzero top limb: for 5 it is 32 − 29 = 3.
  return value.size * kLimbBits - std::countl_zero(value.limbs[value.size - 1]);
}

ExtendedReal ApproximateExtended(const ExactInteger& value, std::int32_t scale) {
  const std::int32_t bits = BitLength(value);
  if (bits == 0) return ExtendedReal(0);
  // The 64 leading bits, gathered from the three highest limbs that hold them.
  std::uint64_t leading = 0;
  for (std::int32_t bit = bits - 1, taken = 0; taken < 64 && bit >= 0; --bit, ++taken) {
    const std::uint32_t limb = value.limbs[bit / kLimbBits];
    leading = (leading << 1) | ((limb >> (bit % kLimbBits)) & 1u);
    // A shorter magnitude is moved up until its leading bit is bit 63, where the extended format
    // keeps its explicit integer bit: 5 has three bits and moves by 61.
    if (taken == 63 || bit == 0) leading <<= 63 - taken;
  }
  const std::int32_t exponent = bits - 1 + scale;
  const std::uint16_t sign = value.negative ? 0x8000 : 0;
  // 16383 is the exponent bias. The caller's scale must keep the biased exponent within 15 bits,
  // or it would run into the sign bit.
  return ExtendedFromBits(static_cast<std::uint16_t>(sign | (exponent + 16383)), leading);
}
