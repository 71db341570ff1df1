#include "operands.h"

namespace {

constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
constexpr int kBias = 16383;

std::uint16_t Clamp(int exponent) {
  if (exponent < 0) return 0;
  if (exponent > 0x7FFF) return 0x7FFF;
  return static_cast<std::uint16_t>(exponent);
}

}  // namespace

// splitmix64: fast, and the same sequence for the same seed on every machine.
std::uint64_t OperandSource::Bits() {
  std::uint64_t z = (state_ += 0x9E3779B97F4A7C15);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
  return z ^ (z >> 31);
}

// A normalised significand: random, sparse (a few bits, so that products and sums are exact or
// fall on ties), or a pattern of runs of ones and zeros next to the rounding places.
std::uint64_t OperandSource::Significand() {
  switch (Below(6)) {
    case 0: {
      std::uint64_t sparse = kIntegerBit;
      for (std::uint64_t n = Below(4); n > 0; --n) sparse |= std::uint64_t{1} << Below(63);
      return sparse;
    }
    case 1:  // the top bits random, the rest zero
      return kIntegerBit | (Bits() >> 1 & ~((std::uint64_t{1} << Below(64)) - 1));
    case 2:  // the top bits random, the rest ones
      return kIntegerBit | (Bits() >> 1) | ((std::uint64_t{1} << Below(64)) - 1);
    case 3:
      return Below(2) ? ~std::uint64_t{0} : kIntegerBit;
    default:
      return kIntegerBit | Bits();
  }
}

SoftExtended OperandSource::WithExponent(std::uint16_t signAndExponent) {
  if ((signAndExponent & 0x7FFF) == 0) return SoftExtended::FromBits(signAndExponent, Bits() >> 1);
  if ((signAndExponent & 0x7FFF) == 0x7FFF) signAndExponent -= 1;
  return SoftExtended::FromBits(signAndExponent, Significand());
}

SoftExtended OperandSource::Special() {
  const std::uint16_t sign = Below(2) ? 0x8000 : 0;
  switch (Below(12)) {
    case 0:
      return SoftExtended::FromBits(sign, 0);  // zero
    case 1:
      return SoftExtended::FromBits(sign | 0x7FFF, kIntegerBit);  // infinity
    case 2:  // a quiet NaN, the indefinite one among them
      return SoftExtended::FromBits(sign | 0x7FFF,
                                    Below(2) ? 0xC000000000000000 : 0xC000000000000000 | Bits());
    case 3:  // a signalling NaN
      return SoftExtended::FromBits(sign | 0x7FFF, kIntegerBit | ((Bits() >> 2) | 1));
    case 4:  // the largest finite value
      return SoftExtended::FromBits(sign | 0x7FFE, ~std::uint64_t{0});
    case 5:  // the smallest normal value
      return SoftExtended::FromBits(sign | 1, kIntegerBit);
    case 6:  // the smallest and the largest denormal
      return SoftExtended::FromBits(sign, Below(2) ? 1 : kIntegerBit - 1);
    case 7:  // a pseudo-denormal
      return SoftExtended::FromBits(sign, kIntegerBit | Bits());
    case 8:  // an unnormal, a pseudo-infinity or a pseudo-NaN
      return SoftExtended::FromBits(sign | (Below(2) ? 0x7FFF : Clamp(1 + Below(0x7FFE))),
                                    Bits() >> 1);
    case 9:  // a power of two
      return SoftExtended::FromBits(sign | Clamp(1 + Below(0x7FFE)), kIntegerBit);
    case 10:  // small integers
      return SoftExtended(static_cast<std::int64_t>(Below(2000)) - 1000);
    default:
      return SoftExtended::FromBits(sign | kBias, Significand());  // from 1 up to 2
  }
}

SoftExtended OperandSource::Any() {
  const std::uint16_t sign = Below(2) ? 0x8000 : 0;
  switch (Below(8)) {
    case 0:
      return Special();
    case 1:  // any encoding at all
      return SoftExtended::FromBits(static_cast<std::uint16_t>(Bits()), Bits());
    case 2:  // near the bottom of the range
      return WithExponent(sign | Clamp(static_cast<int>(Below(130))));
    case 3:  // near the top
      return WithExponent(sign | Clamp(0x7FFE - static_cast<int>(Below(130))));
    case 4:  // of ordinary size, as the checker's numbers are
      return WithExponent(sign | Clamp(kBias - 1100 + static_cast<int>(Below(2200))));
    default:
      return WithExponent(sign | static_cast<std::uint16_t>(Below(0x8000)));
  }
}

std::pair<SoftExtended, SoftExtended> OperandSource::PairFor(char operation) {
  const SoftExtended a = Any();
  const std::uint16_t exponent = a.signAndExponent() & 0x7FFF;
  const std::uint16_t sign = Below(2) ? 0x8000 : 0;
  const int offset = static_cast<int>(Below(140)) - 70;
  switch (Below(6)) {
    case 0:  // unrelated
      return {a, Any()};
    case 1:  // close in size: cancellation, and ties for shifts of 64 and 65
      return {a, WithExponent(sign | Clamp(exponent + offset))};
    case 2: {  // the same magnitude give or take a few units in the last place
      const std::uint64_t nudged = a.significand() + (Below(9) - 4);
      return {a, SoftExtended::FromBits(a.signAndExponent() ^ sign,
                                        nudged | (exponent ? kIntegerBit : 0))};
    }
    case 3:  // exactly half a unit, or a power of two, just below the last place
      return {a, SoftExtended::FromBits(sign | Clamp(exponent - 63 - static_cast<int>(Below(4))),
                                        kIntegerBit | (Below(2) ? 0 : Bits() >> 1))};
    case 4: {  // a product or quotient near the edges of the range, or in the denormals
      const int edge = Below(2) ? 1 : 0x7FFE;
      const int near =
          static_cast<int>(Below(8)) - 4 - (Below(4) == 0 ? static_cast<int>(Below(70)) : 0);
      // Significands whose exact product or quotient lies just beside a power of two, so that
      // the rounding may carry across it: near 2^127 / a for a product, near a for a quotient.
      const std::uint64_t aSignificand = a.significand() | kIntegerBit;
      const auto reciprocal = static_cast<std::uint64_t>(
          ((static_cast<unsigned __int128>(1) << 127) - 1) / aSignificand);
      const std::uint64_t beside = (operation == '*' ? reciprocal : aSignificand) + Below(5) - 2;
      const std::uint64_t significand =
          Below(2) ? (beside | kIntegerBit) : (Any().significand() | kIntegerBit);
      if (operation == '*') {
        return {a,
                SoftExtended::FromBits(sign | Clamp(edge + kBias - exponent + near), significand)};
      }
      if (operation == '/') {
        return {a,
                SoftExtended::FromBits(sign | Clamp(exponent + kBias - edge - near), significand)};
      }
      return {a, WithExponent(sign | Clamp(exponent + offset))};
    }
    default:
      return {Special(), Below(2) ? Special() : a};
  }
}

SoftExtended OperandSource::ForNarrowing() {
  const std::uint16_t sign = Below(2) ? 0x8000 : 0;
  // Around the double's denormals, its smallest normal and its largest finite value.
  static constexpr int kEdges[] = {kBias - 1022 - 54, kBias - 1022, kBias + 1023};
  int exponent;
  switch (Below(4)) {
    case 0:
      return Any();
    case 1:
      exponent = kEdges[Below(3)] + static_cast<int>(Below(8)) - 4;
      break;
    case 2:
      exponent = kBias - 1100 + static_cast<int>(Below(2200));
      break;
    default:
      exponent = kEdges[Below(2)] + static_cast<int>(Below(60)) - 5;
      break;
  }
  // The bits below the double's last place: a tie, one either side of it, or random.
  std::uint64_t significand = Significand();
  switch (Below(4)) {
    case 0:
      significand = (significand & ~std::uint64_t{0x7FF}) | 0x400;
      break;
    case 1:
      significand = (significand & ~std::uint64_t{0x7FF}) | (Below(2) ? 0x3FF : 0x401);
      break;
    default:
      break;
  }
  return SoftExtended::FromBits(sign | Clamp(exponent), significand);
}

std::uint64_t OperandSource::DoubleBits() {
  const std::uint64_t sign = Bits() & (std::uint64_t{1} << 63);
  switch (Below(4)) {
    case 0:
      return Bits();
    case 1:  // zero or denormal
      return sign | (Below(2) ? 0 : Bits() >> (12 + Below(52)));
    case 2:  // infinity or NaN
      return sign | 0x7FF0000000000000 | (Below(3) ? Bits() >> (12 + Below(52)) : 0);
    default:
      return sign | (Below(0x7FF) << 52) | (Bits() >> 12);
  }
}

SoftExtended OperandSource::ForIntegerParts() {
  const std::uint16_t sign = Below(2) ? 0x8000 : 0;
  switch (Below(4)) {
    case 0:
      return Any();
    case 1:  // the quiet NaNs, infinities, zeros, denormals and the largest values
      return Special();
    default:  // from below 1/2^8 up to beyond 2^64
      return WithExponent(sign | Clamp(kBias - 8 + static_cast<int>(Below(76))));
  }
}
