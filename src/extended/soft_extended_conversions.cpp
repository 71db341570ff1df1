// Widening from double, narrowing to double, and comparison in the software unit.

#include "extended/soft_extended_parts.h"

using soft_extended::kIndefinite;
using soft_extended::kQuietBit;
using soft_extended::Operand;
using soft_extended::OperandClass;
using soft_extended::RoundToDouble;
using soft_extended::Signal;
using soft_extended::Unpack;
using soft_extended::Wide;

SoftExtended SoftWidenSpecialDouble(std::uint64_t doubleBits) {
  const std::uint64_t exponentField = (doubleBits >> 52) & 0x7FF;
  const std::uint64_t fraction = doubleBits & 0x000FFFFFFFFFFFFF;
  std::uint16_t exceptions = 0;
  if (exponentField == 0 && fraction != 0) exceptions |= kDenormalOperand;
  // A NaN without the quiet bit (bit 51) is signalling.
  if (exponentField == 0x7FF && fraction != 0 && (fraction >> 51) == 0) {
    exceptions |= kInvalidOperation;
  }
  Signal(exceptions);
  return SoftExtended::WidenSpecialQuietly(doubleBits);
}

std::uint64_t SoftNarrowToDouble(SoftExtended value) {
  std::uint16_t exceptions = 0;
  const Operand x = Unpack(value);
  const std::uint64_t sign = x.negative ? std::uint64_t{1} << 63 : 0;
  std::uint64_t bits = 0;
  switch (x.kind) {
    case OperandClass::kZero:
      bits = sign;
      break;
    case OperandClass::kInfinity:
      bits = sign | 0x7FF0000000000000;
      break;
    case OperandClass::kSignallingNaN:
    case OperandClass::kQuietNaN: {
      // The NaN keeps its sign and the leading 52 bits of its fraction, and becomes quiet.
      if (x.kind == OperandClass::kSignallingNaN) exceptions |= kInvalidOperation;
      const std::uint64_t fraction = (value.significand() | kQuietBit) << 1 >> 12;
      bits = sign | 0x7FF0000000000000 | fraction;
      break;
    }
    case OperandClass::kUnsupported: {
      exceptions |= kInvalidOperation;
      bits = 0xFFF8000000000000;  // the indefinite NaN of double
      break;
    }
    case OperandClass::kFinite:
      bits = RoundToDouble(x.negative, x.exponent, Wide{x.significand} << 64, exceptions);
      break;
  }
  Signal(exceptions);
  return bits;
}

SoftOrder SoftCompare(SoftExtended a, SoftExtended b, bool ordered) {
  const Operand x = Unpack(a);
  const Operand y = Unpack(b);
  std::uint16_t exceptions = 0;
  SoftOrder order;
  if (x.kind == OperandClass::kUnsupported || y.kind == OperandClass::kUnsupported ||
      x.kind == OperandClass::kSignallingNaN || y.kind == OperandClass::kSignallingNaN) {
    exceptions |= kInvalidOperation;
    order = SoftOrder::kUnordered;
  } else if (x.kind == OperandClass::kQuietNaN || y.kind == OperandClass::kQuietNaN) {
    if (ordered) exceptions |= kInvalidOperation;
    order = SoftOrder::kUnordered;
  } else {
    // A denormal operand is noted only when no NaN takes precedence.
    if (x.denormal || y.denormal) exceptions |= kDenormalOperand;
    // Zeros of both signs are equal; otherwise the signs decide, and for equal signs the
    // magnitudes, whose order is that of (class, exponent, significand).
    auto signum = [](const Operand& operand) {
      return operand.kind == OperandClass::kZero ? 0 : operand.negative ? -1 : 1;
    };
    auto magnitudeOrder = [](const Operand& p, const Operand& q) {
      if (p.kind != q.kind) return p.kind == OperandClass::kInfinity ? 1 : -1;
      if (p.kind == OperandClass::kInfinity) return 0;
      if (p.exponent != q.exponent) return p.exponent < q.exponent ? -1 : 1;
      if (p.significand != q.significand) return p.significand < q.significand ? -1 : 1;
      return 0;
    };
    const int signX = signum(x);
    const int signY = signum(y);
    int comparison;
    if (signX != signY) {
      comparison = signX < signY ? -1 : 1;
    } else {
      comparison = signX == 0 ? 0 : signX * magnitudeOrder(x, y);
    }
    order = comparison < 0   ? SoftOrder::kLess
            : comparison > 0 ? SoftOrder::kGreater
                             : SoftOrder::kEqual;
  }
  Signal(exceptions);
  return order;
}
