#pragma once
// Random operands for the comparison of the software unit with the hardware one, weighted
// towards the cases where rounding and exceptions go wrong: ties, cancellation, the edges of the
// exponent range, denormals, the largest finite values, zeros, infinities and NaNs.

#include <cstdint>
#include <utility>

#include "extended/soft_extended.h"

class OperandSource {
 public:
  explicit OperandSource(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Bits();
  std::uint64_t Below(std::uint64_t limit) { return Bits() % limit; }

  // Any extended value, from the whole range of encodings.
  SoftExtended Any();
  // A pair for a two-operand operation, often related so that the result is hard to round.
  std::pair<SoftExtended, SoftExtended> PairFor(char operation);
  // A value near or beyond the range of double, or with its rounding bits near a tie.
  SoftExtended ForNarrowing();
  // The bits of any double, with zeros, denormals, infinities and NaNs among them.
  std::uint64_t DoubleBits();
  // A value with an integer part and a fraction, or a special one.
  SoftExtended ForIntegerParts();

 private:
  std::uint64_t Significand();
  SoftExtended WithExponent(std::uint16_t signAndExponent);
  SoftExtended Special();

  std::uint64_t state_;
};
