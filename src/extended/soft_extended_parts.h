#pragma once
// The pieces that the software unit's operations share: an operand taken apart into its class,
// sign, exponent and normalised significand; the unit's choice among NaN operands; and the one
// rounding of a wide exact result to extended or to double.

#include <bit>
#include <cstdint>

#include "extended/soft_extended.h"

namespace soft_extended {

using Wide = unsigned __int128;

struct UnitState {
  std::uint16_t controlWord;
  std::uint16_t statusWord;
};
extern UnitState Unit;

// Ends the run with the floating-point fault of the unmasked exception of highest priority, at
// the return address of the operation's call in the routine of the frame that the operation's
// own frame links to.
[[noreturn]] void Trap(std::uint16_t unmaskedExceptions, const void* returnAddress,
                       const void* operationFrame);

// Records the exceptions of an operation; one that the control word leaves unmasked ends the
// run. Called by each operation that the code above calls, and always inline in it, so that the
// fault lies in the routine that called the operation.
[[gnu::always_inline]] inline void Signal(std::uint16_t exceptions) {
  Unit.statusWord |= exceptions;
  const std::uint16_t unmasked = exceptions & ~Unit.controlWord & kAllExceptions;
  if (unmasked != 0) [[unlikely]] {
    Trap(unmasked, __builtin_return_address(0), __builtin_frame_address(0));
  }
}

enum class OperandClass { kZero, kFinite, kInfinity, kQuietNaN, kSignallingNaN, kUnsupported };

struct Operand {
  OperandClass kind;
  bool negative;
  bool denormal;  // a denormal or pseudo-denormal encoding, which raises the denormal exception
  // A finite value is significand × 2^(exponent − 63), with the integer bit (bit 63) set.
  int exponent;
  std::uint64_t significand;
};

inline constexpr int kExtendedBias = 16383;
inline constexpr int kExtendedMinimumExponent = 1 - kExtendedBias;  // of the smallest normal value

// The unit's answer to an invalid operation: the negative quiet NaN with significand C000…0.
inline constexpr SoftExtended kIndefinite = SoftExtended::FromBits(0xFFFF, 0xC000000000000000);

inline constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;

// Unnormals, pseudo-infinities and pseudo-NaNs are unsupported encodings: the unit refuses them
// as operands with the invalid-operation exception.
inline Operand Unpack(SoftExtended value) {
  const std::uint16_t exponentField = value.signAndExponent() & 0x7FFF;
  const std::uint64_t significand = value.significand();
  const bool integerBit = (significand >> 63) != 0;
  Operand operand{OperandClass::kFinite, (value.signAndExponent() & 0x8000) != 0, false, 0, 0};
  if (exponentField == 0x7FFF) {
    if (!integerBit) {
      operand.kind = OperandClass::kUnsupported;
    } else if ((significand << 1) == 0) {
      operand.kind = OperandClass::kInfinity;
    } else {
      operand.kind =
          (significand & kQuietBit) != 0 ? OperandClass::kQuietNaN : OperandClass::kSignallingNaN;
    }
    return operand;
  }
  if (exponentField == 0) {
    if (significand == 0) {
      operand.kind = OperandClass::kZero;
      return operand;
    }
    // Denormals, and pseudo-denormals with the integer bit set, share the exponent of the
    // smallest normal value.
    const int shift = std::countl_zero(significand);
    operand.denormal = true;
    operand.exponent = kExtendedMinimumExponent - shift;
    operand.significand = significand << shift;
    return operand;
  }
  if (!integerBit) {
    operand.kind = OperandClass::kUnsupported;
    return operand;
  }
  operand.exponent = exponentField - kExtendedBias;
  operand.significand = significand;
  return operand;
}

inline bool IsNaNOrUnsupported(const Operand& operand) {
  return operand.kind == OperandClass::kQuietNaN || operand.kind == OperandClass::kSignallingNaN ||
         operand.kind == OperandClass::kUnsupported;
}

// The result of a two-operand operation when either operand is a NaN or unsupported: the
// indefinite NaN for an unsupported operand; otherwise the NaN with the larger significand (a
// quiet one over a signalling one, the positive one of two equal ones), made quiet. A signalling
// NaN raises the invalid exception.
SoftExtended ChooseNaN(SoftExtended a, const Operand& unpackedA, SoftExtended b,
                       const Operand& unpackedB, std::uint16_t& exceptions);

// Rounds (−1)^negative × m × 2^(exponent − 127), where m has bit 127 set and bit 0 carries
// whatever was shifted out below it, to nearest with ties to even: to the 64-bit significand and
// the exponent range of extended (gradual underflow to denormals, overflow to infinity), or to
// double. Tininess is judged after rounding, as the unit does; a masked underflow is raised only
// when the tiny result is also inexact.
SoftExtended RoundToExtended(bool negative, int exponent, Wide m, std::uint16_t& exceptions);
std::uint64_t RoundToDouble(bool negative, int exponent, Wide m, std::uint16_t& exceptions);

// Shifts m right by count bits, ORing every bit shifted out into bit 0.
inline Wide ShiftRightSticky(Wide m, int count) {
  if (count <= 0) return m;
  if (count >= 128) return m != 0 ? 1 : 0;
  const Wide lost = m & ((Wide{1} << count) - 1);
  return (m >> count) | (lost != 0 ? 1 : 0);
}

// The number of leading zero bits of a nonzero m.
inline int LeadingZeros(Wide m) {
  const auto high = static_cast<std::uint64_t>(m >> 64);
  return high != 0 ? std::countl_zero(high) : 64 + std::countl_zero(static_cast<std::uint64_t>(m));
}

}  // namespace soft_extended
