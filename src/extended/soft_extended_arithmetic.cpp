// The four operations and the square root of the software unit. Each works out the exact result
// (or enough of it, with every lost bit ORed into the lowest one) in 128 bits and rounds it once.

#include <utility>

#include "extended/soft_extended_parts.h"

using soft_extended::ChooseNaN;
using soft_extended::IsNaNOrUnsupported;
using soft_extended::kIndefinite;
using soft_extended::LeadingZeros;
using soft_extended::Operand;
using soft_extended::OperandClass;
using soft_extended::RoundToExtended;
using soft_extended::ShiftRightSticky;
using soft_extended::Signal;
using soft_extended::Unpack;
using soft_extended::Wide;

namespace {

SoftExtended Infinity(bool negative) {
  return SoftExtended::FromBits(negative ? 0xFFFF : 0x7FFF, std::uint64_t{1} << 63);
}

SoftExtended Zero(bool negative) {
  return SoftExtended::FromBits(negative ? 0x8000 : 0, 0);
}

std::uint16_t DenormalOperands(const Operand& a, const Operand& b) {
  return a.denormal || b.denormal ? kDenormalOperand : 0;
}

// The sum of a and b, where b's sign has already been flipped for a subtraction.
SoftExtended AddOperands(Operand a, Operand b, std::uint16_t& exceptions) {
  // Infinities; opposite infinities have no sum.
  if (a.kind == OperandClass::kInfinity || b.kind == OperandClass::kInfinity) {
    if (a.kind == OperandClass::kInfinity && b.kind == OperandClass::kInfinity &&
        a.negative != b.negative) {
      exceptions |= kInvalidOperation;
      return kIndefinite;
    }
    exceptions |= DenormalOperands(a, b);
    return Infinity(a.kind == OperandClass::kInfinity ? a.negative : b.negative);
  }
  exceptions |= DenormalOperands(a, b);
  // Zeros. Two zeros give −0 only when both are negative; a zero and a number give
  // the number, rounded, so that a denormal comes out in its one proper encoding.
  if (a.kind == OperandClass::kZero && b.kind == OperandClass::kZero) {
    return Zero(a.negative && b.negative);
  }
  if (a.kind == OperandClass::kZero || b.kind == OperandClass::kZero) {
    const Operand& number = a.kind == OperandClass::kZero ? b : a;
    return RoundToExtended(number.negative, number.exponent, Wide{number.significand} << 64,
                           exceptions);
  }
  // The operand a becomes the one of the larger magnitude, and b is aligned to it.
  if (b.exponent > a.exponent || (b.exponent == a.exponent && b.significand > a.significand)) {
    std::swap(a, b);
  }
  const Wide larger = Wide{a.significand} << 64;
  const Wide smaller = ShiftRightSticky(Wide{b.significand} << 64, a.exponent - b.exponent);
  // Add or subtract the significands. Equal magnitudes of opposite signs cancel to +0.
  int exponent = a.exponent;
  Wide sum;
  if (a.negative == b.negative) {
    sum = larger + smaller;
    if (sum < larger) {  // a carry out of bit 127
      sum = (sum >> 1) | (sum & 1) | (Wide{1} << 127);
      exponent += 1;
    }
  } else {
    sum = larger - smaller;
    if (sum == 0) return Zero(false);
    const int shift = LeadingZeros(sum);
    sum <<= shift;
    exponent -= shift;
  }
  return RoundToExtended(a.negative, exponent, sum, exceptions);
}

SoftExtended AddOrSubtract(SoftExtended a, SoftExtended b, bool subtract,
                           std::uint16_t& exceptions) {
  const Operand unpackedA = Unpack(a);
  Operand unpackedB = Unpack(b);
  if (IsNaNOrUnsupported(unpackedA) || IsNaNOrUnsupported(unpackedB)) {
    return ChooseNaN(a, unpackedA, b, unpackedB, exceptions);
  }
  unpackedB.negative = unpackedB.negative != subtract;
  return AddOperands(unpackedA, unpackedB, exceptions);
}

}  // namespace

SoftExtended SoftAdd(SoftExtended a, SoftExtended b) {
  std::uint16_t exceptions = 0;
  const SoftExtended sum = AddOrSubtract(a, b, false, exceptions);
  Signal(exceptions);
  return sum;
}

SoftExtended SoftSubtract(SoftExtended a, SoftExtended b) {
  std::uint16_t exceptions = 0;
  const SoftExtended difference = AddOrSubtract(a, b, true, exceptions);
  Signal(exceptions);
  return difference;
}

SoftExtended SoftMultiply(SoftExtended a, SoftExtended b) {
  std::uint16_t exceptions = 0;
  const Operand x = Unpack(a);
  const Operand y = Unpack(b);
  const bool negative = x.negative != y.negative;
  SoftExtended result;
  if (IsNaNOrUnsupported(x) || IsNaNOrUnsupported(y)) {
    result = ChooseNaN(a, x, b, y, exceptions);
  } else if (x.kind == OperandClass::kInfinity || y.kind == OperandClass::kInfinity) {
    // Infinity times zero has no product.
    if (x.kind == OperandClass::kZero || y.kind == OperandClass::kZero) {
      exceptions |= kInvalidOperation;
      result = kIndefinite;
    } else {
      exceptions |= DenormalOperands(x, y);
      result = Infinity(negative);
    }
  } else {
    exceptions |= DenormalOperands(x, y);
    if (x.kind == OperandClass::kZero || y.kind == OperandClass::kZero) {
      result = Zero(negative);
    } else {
      // The exact product of two 64-bit significands has 127 or 128 bits.
      Wide product = Wide{x.significand} * y.significand;
      int exponent = x.exponent + y.exponent + 1;
      if ((product >> 127) == 0) {
        product <<= 1;
        exponent -= 1;
      }
      result = RoundToExtended(negative, exponent, product, exceptions);
    }
  }
  Signal(exceptions);
  return result;
}

namespace {

// The quotient of two normalised significands, with bit 127 set: 128 quotient bits, and the
// remainder of the long division ORed into the lowest. Sets exponent to that of bit 127.
Wide DivideSignificands(std::uint64_t dividend, std::uint64_t divisor, int& exponent) {
  // Two steps of 128-by-64-bit division: the first gives 64 or 65 bits, the second 64 more.
  const Wide first = (Wide{dividend} << 64) / divisor;
  const Wide firstRemainder = (Wide{dividend} << 64) - first * divisor;
  const Wide second = (firstRemainder << 64) / divisor;
  const bool inexact = (firstRemainder << 64) != second * divisor;
  Wide quotient;
  if ((first >> 64) != 0) {  // dividend ≥ divisor: the quotient is 1 or more
    quotient = (first << 63) | (second >> 1) | (second & 1);
  } else {
    quotient = (first << 64) | second;
    exponent -= 1;
  }
  return quotient | (inexact ? 1 : 0);
}

}  // namespace

SoftExtended SoftDivide(SoftExtended a, SoftExtended b) {
  std::uint16_t exceptions = 0;
  const Operand x = Unpack(a);
  const Operand y = Unpack(b);
  const bool negative = x.negative != y.negative;
  SoftExtended result;
  if (IsNaNOrUnsupported(x) || IsNaNOrUnsupported(y)) {
    result = ChooseNaN(a, x, b, y, exceptions);
  } else if (x.kind == y.kind &&
             (x.kind == OperandClass::kInfinity || x.kind == OperandClass::kZero)) {
    exceptions |= kInvalidOperation;  // ∞ ÷ ∞ and 0 ÷ 0
    result = kIndefinite;
  } else if (x.kind == OperandClass::kInfinity || y.kind == OperandClass::kInfinity) {
    exceptions |= DenormalOperands(x, y);
    result = x.kind == OperandClass::kInfinity ? Infinity(negative) : Zero(negative);
  } else if (y.kind == OperandClass::kZero) {
    exceptions |= kDivisionByZero;  // a denormal dividend raises nothing more
    result = Infinity(negative);
  } else {
    exceptions |= DenormalOperands(x, y);
    if (x.kind == OperandClass::kZero) {
      result = Zero(negative);
    } else {
      int exponent = x.exponent - y.exponent;
      const Wide quotient = DivideSignificands(x.significand, y.significand, exponent);
      result = RoundToExtended(negative, exponent, quotient, exceptions);
    }
  }
  Signal(exceptions);
  return result;
}

namespace {

// The integer square root of a 64-bit number, bit by bit: 32 steps, each without a branch, as
// the bits of a root are as good as random.
std::uint64_t SmallSquareRoot(std::uint64_t radicand) {
  std::uint64_t root = 0;
  for (std::uint64_t bit = std::uint64_t{1} << 62; bit != 0; bit >>= 2) {
    const std::uint64_t trial = root + bit;
    const std::uint64_t taken = 0 - static_cast<std::uint64_t>(radicand >= trial);
    radicand -= trial & taken;
    root = (root >> 1) + (bit & taken);
  }
  return root;
}

// The integer square root of a radicand from 2^126 up to below 2^128, and the remainder
// radicand − root². The root y of the top 64 bits gives the top 32 bits of the root; one Newton
// step from y × 2^32 then gives the root or one more, never less; and the exact square tells
// which.
std::uint64_t IntegerSquareRoot(Wide radicand, Wide& remainder) {
  const std::uint64_t high = SmallSquareRoot(static_cast<std::uint64_t>(radicand >> 64));
  const Wide below = radicand - (Wide{high * high} << 64);
  const Wide step = (below >> 1) / (high << 32);
  const Wide estimate = (Wide{high} << 32) + step;
  // The root lies below 2^64; so does the estimate but for an overshoot at the very top.
  std::uint64_t root = estimate >> 64 ? ~std::uint64_t{0} : static_cast<std::uint64_t>(estimate);
  if (Wide{root} * root > radicand) root -= 1;
  remainder = radicand - Wide{root} * root;
  return root;
}

}  // namespace

SoftExtended SoftSquareRoot(SoftExtended value) {
  std::uint16_t exceptions = 0;
  const Operand x = Unpack(value);
  SoftExtended result;
  if (IsNaNOrUnsupported(x)) {
    result = ChooseNaN(value, x, value, x, exceptions);
  } else if (x.kind == OperandClass::kZero) {
    result = value;  // √−0 is −0
  } else if (x.negative) {
    exceptions |= kInvalidOperation;
    result = kIndefinite;
  } else if (x.kind == OperandClass::kInfinity) {
    result = value;
  } else {
    exceptions |= x.denormal ? kDenormalOperand : 0;
    // An even exponent; the radicand is the significand × 2^62 or × 2^63, so that its
    // root has 64 bits with the integer bit on top.
    const bool odd = (x.exponent & 1) != 0;
    const Wide radicand = Wide{x.significand} << (odd ? 64 : 63);
    const int exponent = (x.exponent - (odd ? 1 : 0)) / 2;
    // The root and its remainder. The exact root lies between root and root + 1, and
    // above root + ½ exactly when the remainder exceeds root; it is never exactly root + ½.
    Wide remainder;
    const std::uint64_t root = IntegerSquareRoot(radicand, remainder);
    Wide wide = Wide{root} << 64;
    if (remainder > root) wide |= Wide{1} << 63;
    if (remainder != 0) wide |= 1;
    result = RoundToExtended(false, exponent, wide, exceptions);
  }
  Signal(exceptions);
  return result;
}
