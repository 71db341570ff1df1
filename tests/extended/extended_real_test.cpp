/*
 * Builds extended values from a sign-and-exponent word and a significand, truncates each one to a
 * signed 64-bit integer and compares the answer with a table that covers fractions, both ends of
 * the integer range, infinity and a NaN.
 */
#include "extended/extended_real.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// Only the top bit is set, which is also -2^63, so this result alone does not tell that valid
// value from an input out of range.
constexpr std::int64_t kIntegerIndefinite = static_cast<std::int64_t>(std::uint64_t{1} << 63);

TEST(TruncateToIntegerTest, TruncatesTowardZeroAndGivesTheIndefiniteBeyondTheRange) {
  struct Case {
    std::uint16_t signAndExponent;
    std::uint64_t significand;
    std::int64_t expected;
  };
  const Case cases[] = {
      {0x3FFF, 0xC000000000000000, 1},                   // 1.5
      {0xC000, 0xA000000000000000, -2},                  // -2.5
      {0x3FFE, 0xFFFFFFFFFFFFFFFF, 0},                   // just below 1
      {0x403D, 0xFFFFFFFFFFFFFFFE, 0x7FFFFFFFFFFFFFFF},  // 2^63 - 1
      {0xC03E, 0x8000000000000000, kIntegerIndefinite},  // -2^63, which fits
      {0x403E, 0x8000000000000000, kIntegerIndefinite},  // 2^63
      {0x4100, 0x8000000000000000, kIntegerIndefinite},  // 2^257
      {0x7FFF, 0x8000000000000000, kIntegerIndefinite},  // infinity
      {0xFFFF, 0xC000000000000000, kIntegerIndefinite},  // a NaN
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TruncateToInteger(ExtendedFromBits(c.signAndExponent, c.significand)), c.expected)
        << std::hex << c.signAndExponent << " " << c.significand;
  }
}

}  // namespace
