#include "extended/soft_extended_parts.h"

namespace soft_extended {

namespace {

constexpr int kExtendedMaximumExponent = 0x7FFE - kExtendedBias;
constexpr int kDoubleBias = 1023;
constexpr int kDoubleMinimumExponent = 1 - kDoubleBias;
constexpr int kDoubleMaximumExponent = 0x7FE - kDoubleBias;

// m (bit 127 set) divided by 2^(128 − kept) and rounded to an integer, to nearest with ties to
// even: the leading kept bits of m, plus one when the bits below them round up. For kept ≤ 0 the
// quotient lies below 1 and rounds to 0 or 1.
inline Wide RoundLeadingBits(Wide m, int kept, bool& inexact) {
  if (kept < 0) {  // below one half
    inexact = true;
    return 0;
  }
  if (kept == 0) {  // from one half up to 1: exactly one half is a tie that goes to the even 0
    inexact = true;
    return m > (Wide{1} << 127) ? 1 : 0;
  }
  const int shift = 128 - kept;  // at least 64: no format keeps more than 64 bits
  const Wide rounded = m >> shift;
  const Wide rest = m & ((Wide{1} << shift) - 1);
  const Wide half = Wide{1} << (shift - 1);
  inexact = rest != 0;
  return rest > half || (rest == half && (rounded & 1) != 0) ? rounded + 1 : rounded;
}

struct Rounded {
  Wide significand;  // precision bits; below 2^(precision − 1) for a denormal or zero
  int exponent;      // of the leading bit, for a normal result
  bool normal;
  bool overflow;
};

// A result of normal size is rounded to the precision, and a carry out of the top raises the
// exponent; a result below the normal range keeps only the bits at or above the denormals' fixed
// exponent; and the exceptions that the rounding meets are added to the flags.
inline Rounded RoundToFormat(int exponent, Wide m, int precision, int minimumExponent,
                             int maximumExponent, std::uint16_t& exceptions) {
  bool inexact = false;
  Rounded result{};
  if (exponent >= minimumExponent) {
    result.significand = RoundLeadingBits(m, precision, inexact);
    result.exponent = exponent;
    if (result.significand >> precision) {
      result.significand >>= 1;
      result.exponent += 1;
    }
    result.normal = true;
    if (result.exponent > maximumExponent) {
      result.overflow = true;
      exceptions |= kOverflow | kInexactResult;
      return result;
    }
  } else {
    bool unused;
    const bool tiny = !(exponent == minimumExponent - 1 &&
                        (RoundLeadingBits(m, precision, unused) >> precision) != 0);
    result.significand = RoundLeadingBits(m, precision - (minimumExponent - exponent), inexact);
    result.exponent = minimumExponent;
    result.normal = (result.significand >> (precision - 1)) != 0;
    const bool underflowTrapped = (Unit.controlWord & kUnderflow) == 0;
    if (tiny && (inexact || underflowTrapped)) exceptions |= kUnderflow;
  }
  if (inexact) exceptions |= kInexactResult;
  return result;
}

}  // namespace

SoftExtended RoundToExtended(bool negative, int exponent, Wide m, std::uint16_t& exceptions) {
  const std::uint16_t sign = negative ? 0x8000 : 0;
  const Rounded rounded = RoundToFormat(exponent, m, 64, kExtendedMinimumExponent,
                                        kExtendedMaximumExponent, exceptions);
  if (rounded.overflow) return SoftExtended::FromBits(sign | 0x7FFF, std::uint64_t{1} << 63);
  const int biased = rounded.normal ? rounded.exponent + kExtendedBias : 0;
  return SoftExtended::FromBits(static_cast<std::uint16_t>(sign | biased),
                                static_cast<std::uint64_t>(rounded.significand));
}

std::uint64_t RoundToDouble(bool negative, int exponent, Wide m, std::uint16_t& exceptions) {
  const std::uint64_t sign = negative ? std::uint64_t{1} << 63 : 0;
  const Rounded rounded =
      RoundToFormat(exponent, m, 53, kDoubleMinimumExponent, kDoubleMaximumExponent, exceptions);
  if (rounded.overflow) return sign | 0x7FF0000000000000;
  const auto significand = static_cast<std::uint64_t>(rounded.significand);
  if (!rounded.normal) return sign | significand;  // exponent field 0
  const auto biased = static_cast<std::uint64_t>(rounded.exponent + kDoubleBias);
  return sign | (biased << 52) | (significand & 0x000FFFFFFFFFFFFF);
}

SoftExtended ChooseNaN(SoftExtended a, const Operand& unpackedA, SoftExtended b,
                       const Operand& unpackedB, std::uint16_t& exceptions) {
  if (unpackedA.kind == OperandClass::kUnsupported ||
      unpackedB.kind == OperandClass::kUnsupported) {
    exceptions |= kInvalidOperation;
    return kIndefinite;
  }
  if (unpackedA.kind == OperandClass::kSignallingNaN ||
      unpackedB.kind == OperandClass::kSignallingNaN) {
    exceptions |= kInvalidOperation;
  }
  const bool aIsNaN = IsNaNOrUnsupported(unpackedA);
  const bool bIsNaN = IsNaNOrUnsupported(unpackedB);
  SoftExtended chosen = aIsNaN ? a : b;
  if (aIsNaN && bIsNaN) {
    // Of equal significands the positive NaN is taken.
    if (b.significand() > a.significand() ||
        (b.significand() == a.significand() && !unpackedB.negative)) {
      chosen = b;
    }
  }
  return SoftExtended::FromBits(chosen.signAndExponent(), chosen.significand() | kQuietBit);
}

}  // namespace soft_extended
