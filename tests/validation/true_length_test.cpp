// The exact true length against rational arithmetic: true_length_cases.txt is written by
// true_length_model.py, each task with its length rounded to double and the side on which the
// exact length lies from that double.

#include "validation/true_length.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "validation/answer_text.h"

namespace {

struct Parts {
  std::uint64_t significand;
  std::int32_t exponent;
};

// value = significand × 2^exponent, for a value ≥ 0.
Parts PartsOf(double value) {
  int exponent = 0;
  const double fraction = std::frexp(value, &exponent);
  return {static_cast<std::uint64_t>(std::ldexp(fraction, 64 - 11)), exponent - 53};
}

TEST(TrueLength, AgreesWithRationalArithmetic) {
  std::ifstream cases(std::string(SOURCE_DIR) + "/tests/validation/true_length_cases.txt");
  ASSERT_TRUE(cases.is_open());
  std::string line;
  int count = 0;
  while (std::getline(cases, line)) {
    std::istringstream fields(line);
    TaskInput task;
    std::string roundedText;
    int side = 0;
    fields >> task.P1.x >> task.P1.y >> task.P2.x >> task.P2.y >> task.Centre.x >> task.Centre.y >>
        task.Radius >> roundedText >> side;
    ASSERT_FALSE(fields.fail()) << line;
    SetTrueLength(task);
    double rounded = -1;
    const bool inRange = TrueLengthAsDouble(rounded);
    if (roundedText == "beyond") {
      EXPECT_FALSE(inRange) << line;
      // Beyond the largest double, and within reach of the extended range.
      EXPECT_GT(ApproximateTrueLength(), ExtendedReal(std::numeric_limits<double>::max())) << line;
      ++count;
      continue;
    }
    const double expected = std::strtod(roundedText.c_str(), nullptr);
    ASSERT_TRUE(inRange) << line;
    EXPECT_EQ(std::bit_cast<std::uint64_t>(rounded), std::bit_cast<std::uint64_t>(expected))
        << line << ": rounded to " << std::hexfloat << rounded;
    EXPECT_EQ(View(ShortestDecimal(rounded)), roundedText) << line;
    const Parts parts = PartsOf(expected);
    EXPECT_EQ(CompareTrueLength(parts.significand, parts.exponent, 1), side) << line;
    if (expected > 0) {
      // The bounds of the widest spans: the smallest double over 1001 and the largest over 999.
      EXPECT_EQ(CompareTrueLength(1, -1074, 1001), 1) << line;
      EXPECT_EQ(CompareTrueLength(0x1FFFFFFFFFFFFF * 1000, 971, 999), -1) << line;
      const ExtendedReal approximation = ApproximateTrueLength();
      EXPECT_LE(Magnitude(approximation - expected), ExtendedReal(expected) * 0x1p-52) << line;
    } else {
      EXPECT_EQ(CompareTrueLength(1, -1074, 1001), -1) << line;
    }
    ++count;
  }
  EXPECT_GT(count, 150);
}

// Where the checker's length may lie: within 0.1% of the true length, both borders included.
struct AllowanceCase {
  const char* name;
  TaskInput task;  // the true length of each is exact
  double length;
  bool within;
};

constexpr TaskInput kLengthThousand = {{0, 0}, {1000, 0}, {0, 0}, 2000};
constexpr TaskInput kLengthZero = {{2, 0}, {3, 0}, {0, 0}, 1};
// A whole segment of 5e-320, among the subnormal doubles.
constexpr TaskInput kLengthTiny = {{0, 0}, {3e-320, 4e-320}, {0, 0}, 1};

const AllowanceCase allowanceCases[] = {
    {"equal", kLengthThousand, 1000, true},
    {"a thousandth above, exactly", kLengthThousand, 1001, true},
    {"just beyond a thousandth above", kLengthThousand, 1001 + 0x1p-42, false},
    {"a thousandth below, exactly", kLengthThousand, 999, true},
    {"just beyond a thousandth below", kLengthThousand, 999 - 0x1p-43, false},
    {"zero for a length above zero", kLengthThousand, 0, false},
    {"both zero", kLengthZero, 0, true},
    {"the smallest double for a length of zero", kLengthZero, 0x1p-1074, false},
    {"a subnormal length itself", kLengthTiny, 5e-320, true},
    {"a subnormal length a unit off", kLengthTiny, 5e-320 + 0x1p-1074, true},
    {"a subnormal length 0.2% off", kLengthTiny, 5.01e-320, false},
    {"the largest double for a small length", kLengthTiny, std::numeric_limits<double>::max(),
     false},
};

TEST(TrueLength, AllowsAThousandthEitherWay) {
  for (const AllowanceCase& c : allowanceCases) {
    SetTrueLength(c.task);
    EXPECT_EQ(WithinAThousandthOfTrueLength(c.length), c.within) << c.name;
  }
}

}  // namespace

namespace {

struct TextCase {
  double value;
  const char* text;
};

// As Python's repr writes them: the shortest digits, positional from 1e-4 up to below 1e16.
const TextCase textCases[] = {
    {0.0, "0.0"},
    {1.0, "1.0"},
    {0.1, "0.1"},
    {100.0, "100.0"},
    {1.5, "1.5"},
    {0.0001, "0.0001"},
    {0.00001, "1e-05"},
    {123456789012345.6, "123456789012345.6"},
    {1e15, "1000000000000000.0"},
    {1e16, "1e+16"},
    {9007199254740993.0, "9007199254740992.0"},
    {1.2345678901234567e-200, "1.2345678901234567e-200"},
    {5e-324, "5e-324"},
    {2.2250738585072014e-308, "2.2250738585072014e-308"},
    {2.225073858507201e-308, "2.225073858507201e-308"},
    {1.7976931348623157e308, "1.7976931348623157e+308"},
    {0x1p-1022, "2.2250738585072014e-308"},
    {0x1p+1023, "8.98846567431158e+307"},
    {-2.5, "-2.5"},
    {2.0 - 0x1p-52, "1.9999999999999998"},
    {1e23, "1e+23"},
    {9.5e-5, "9.5e-05"},
};

TEST(ShortestDecimal, ReadsBackAsTheSameDouble) {
  for (const TextCase& c : textCases) {
    EXPECT_EQ(View(ShortestDecimal(c.value)), c.text) << std::hexfloat << c.value;
  }
}

}  // namespace
