// The text of a number to an ExtendedReal: values bit for bit, the places where malformed texts
// stop, and the power of ten that leaves the extended range.
//
// The expected bit patterns come from a separate model of the conversion in exact rational
// arithmetic, rounding each step to the 64-bit significand as the unit does.

#include "textio/parse_real.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <string>

#include "extended/floating_point_unit.h"
#include "textio/text_reading.h"

namespace {

struct ValueCase {
  const char* text;
  std::uint16_t signAndExponent;
  std::uint64_t significand;
};

const ValueCase valueCases[] = {
    {"0", 0x0000, 0x0000000000000000},
    {"-0", 0x8000, 0x0000000000000000},  // the sign turns zero negative
    {"1", 0x3FFF, 0x8000000000000000},
    {"-1", 0xBFFF, 0x8000000000000000},
    {"1.", 0x3FFF, 0x8000000000000000},
    {".5", 0x3FFE, 0x8000000000000000},
    {"-.5", 0xBFFE, 0x8000000000000000},
    {"+1.5", 0x3FFF, 0xC000000000000000},
    {"1.25", 0x3FFF, 0xA000000000000000},  // 125 / 100
    {"1.e5", 0x400F, 0xC350000000000000},
    {"1E2", 0x4005, 0xC800000000000000},
    {"2.5E+3", 0x400A, 0x9C40000000000000},  // 25 / 10 * 1000
    {"1e-2", 0x3FF8, 0xA3D70A3D70A3D70A},    // 1 / 100, just below 0.01
    {"0.1", 0x3FFB, 0xCCCCCCCCCCCCCCCD},
    {" \t7", 0x4001, 0xE000000000000000},  // leading blanks and tabs
    {"007.50", 0x4001, 0xF000000000000000},
    // More digits than the significand holds: rounded at every step, not once.
    {"12345678901234567890123", 0x4048, 0xA750AD939D9C5091},
    {"18446744073709551617", 0x403F, 0x8000000000000000},  // 2^64 + 1
    {"9007199254740993", 0x4034, 0x8000000000000400},
    {"0.3333333333333333333333", 0x3FFD, 0xAAAAAAAAAAAAAAA9},
    {"123456789012345678901e-30", 0x3FDE, 0x87BDFF2F129C5867},
    {"0.000000000000000000001", 0x3FB9, 0x971DA05074DA7BEF},
    // Beyond the range of a double, inside that of the extended real.
    {"1e400", 0x452F, 0xDA763FC8CB9FF9E4},
    {"-1e400", 0xC52F, 0xDA763FC8CB9FF9E4},
    {"1e4932", 0x7FFE, 0xD72CB2A95C7EF6CD},  // the power loop's last finite step
    {"1e-4931", 0x0002, 0xBE5B66ECBCE0B7B1},
    {"1e-4932", 0x0000, 0x261247C8F29357F0},  // a denormal quotient, not trapped
    {"0e4000", 0x0000, 0x0000000000000000},
};

TEST(ParseReal, ValuesBitForBit) {
  for (const ValueCase& c : valueCases) {
    std::int32_t errorPosition = -1;
    const ExtendedBits bits = BitsOf(ParseReal(c.text, errorPosition));
    EXPECT_EQ(errorPosition, 0) << c.text;
    EXPECT_EQ(bits.signAndExponent, c.signAndExponent) << c.text;
    EXPECT_EQ(bits.significand, c.significand) << c.text;
  }
}

TEST(ParseReal, ALongTokenUsesAllOfItsDigits) {
  struct LongCase {
    std::string text;
    std::uint16_t signAndExponent;
    std::uint64_t significand;
  };
  const LongCase cases[] = {
      {std::string(255, '9'), 0x434E, 0x8865899617FB1874},
      {"0." + std::string(253, '3'), 0x3FFD, 0xAAAAAAAAAAAAAAAA},
      // Longer texts go on with the same steps: 256 digits of a small number are still that
      // number, and 401 digits give the value that 1e400 gives.
      {std::string(255, '0') + "1", 0x3FFF, 0x8000000000000000},
      {"1." + std::string(253, '0') + "e5", 0x400F, 0xC350000000000000},
      {"1" + std::string(400, '0'), 0x452F, 0xDA763FC8CB9FF9E4},
      {std::string(300, '9'), 0x43E3, 0xBF21E44003ACDD2F},
      {std::string(4096, '9'), 0x7525, 0xC46052028A20979A},
      {"0." + std::string(4093, '0') + "1", 0x0ADF, 0x825CABBCE4B16CE6},
  };
  for (const LongCase& c : cases) {
    std::int32_t errorPosition = -1;
    const ExtendedBits bits = BitsOf(ParseReal(c.text, errorPosition));
    EXPECT_EQ(errorPosition, 0) << c.text;
    EXPECT_EQ(bits.signAndExponent, c.signAndExponent) << c.text;
    EXPECT_EQ(bits.significand, c.significand) << c.text;
  }
}

struct ErrorCase {
  const char* text;
  std::int32_t errorPosition;
};

const ErrorCase errorCases[] = {
    {"", 1},      {"   ", 4},  // the text ended early
    {"-", 2},     {"+", 2},     {".", 2},    {"-.", 3},  {"- 5", 2},   {"1,5", 2}, {"1.5x", 4},
    {"1.5.2", 4}, {"1e5.5", 4}, {"0x10", 2}, {"1d5", 2}, {"inf", 1},   {"nan", 1}, {"+-1", 2},
    {"1 ", 2},    {"1e", 3},    {"1e+", 4},  {"1e-", 4}, {"1E+-5", 4}, {"1ex", 3}, {"\f1", 1},
    {"1\x1A", 2}, {"1\v", 2},   {"e5", 1},   {".e5", 2},
};

TEST(ParseReal, MalformedTextsStopWhereTheNumberEnds) {
  for (const ErrorCase& c : errorCases) {
    std::int32_t errorPosition = 0;
    const ExtendedBits bits = BitsOf(ParseReal(c.text, errorPosition));
    EXPECT_EQ(errorPosition, c.errorPosition) << '"' << c.text << '"';
    EXPECT_EQ(bits.signAndExponent, 0) << c.text;
    EXPECT_EQ(bits.significand, 0u) << c.text;
  }
  std::int32_t errorPosition = 0;
  ParseReal(std::string_view("1\0", 2), errorPosition);
  EXPECT_EQ(errorPosition, 2) << "a NUL is not a blank";
}

// Under the default control word an overflow shows as an infinity; the same texts end the run
// under the process's control word (below).
TEST(ParseReal, ExponentsOfManyDigitsSaturate) {
  const ValueCase cases[] = {
      {"1e4933", 0x7FFF, 0x8000000000000000},
      {"1e2147483648", 0x7FFF, 0x8000000000000000},  // 2^31 would wrap to a negative count
      {"1e4294967297", 0x7FFF, 0x8000000000000000},  // 2^32 + 1 would wrap to 1
      {"1e99999999999999999999", 0x7FFF, 0x8000000000000000},
      {"1e-4933", 0x0000, 0x0000000000000000},
      {"1e-4294967296", 0x0000, 0x0000000000000000},  // 2^32 would wrap to 0
  };
  for (const ValueCase& c : cases) {
    std::int32_t errorPosition = -1;
    const ExtendedBits bits = BitsOf(ParseReal(c.text, errorPosition));
    EXPECT_EQ(errorPosition, 0) << c.text;
    EXPECT_EQ(bits.signAndExponent, c.signAndExponent) << c.text;
    EXPECT_EQ(bits.significand, c.significand) << c.text;
  }
}

// Parses under the process's control word, where overflow traps, and exits with 0 when no
// exception came.
void ParseUnderProcessControlWord(const char* text) {
  ResetFpu(0x1332);
  std::int32_t errorPosition = 0;
  volatile ExtendedReal value = ParseReal(text, errorPosition);
  (void)value;
  WaitForFpu();
  std::_Exit(0);
}

TEST(ParseRealDeathTest, AnOverflowingPowerOrProductTraps) {
  for (const char* text : {"1e4933", "1e-4933", "1.2e4932", "1e4294967296", "1e-2147483648"}) {
    EXPECT_EXIT(ParseUnderProcessControlWord(text), testing::KilledBySignal(SIGFPE), "") << text;
  }
  for (const char* text : {"1e4932", "1e-4932", "1e400"}) {
    EXPECT_EXIT(ParseUnderProcessControlWord(text), testing::ExitedWithCode(0), "") << text;
  }
}

}  // namespace
