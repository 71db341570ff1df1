// The text form of reals: the scientific form of every kind and width, the fixed form, the
// special values, and the texts of the values at decade boundaries, compared byte for byte.

#include "textio/real_formatting.h"

#include <gtest/gtest.h>

#include <bit>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

namespace {

// Goes through the bit pattern so that a row can name the exact neighbour of a power of ten:
// 0x3FEFFFFFFFFFFFFF is the double one step below 1.0.
ExtendedReal DoubleFromBits(std::uint64_t bits) {
  return std::bit_cast<double>(bits);
}

// The defaults give the scientific form at the default width. Decimals of -1 ask for that form and
// 0 or more for the fixed form, as when 2.5 with 0 decimals gives 3.
std::string Format(ExtendedReal value, RealKind kind = DoubleKind,
                   std::int32_t width = DefaultWidth, std::int32_t decimals = -1,
                   std::int32_t capacity = ShortText::kCapacity) {
  ShortText result;
  result.length = 200;  // whatever the result held before is replaced
  FormatReal(width, decimals, value, kind, result, capacity);
  return std::string(View(result));
}

std::string Blanks(int count) {
  return std::string(static_cast<std::size_t>(count), ' ');
}

// One row: arguments for FormatReal and the exact text they must give. The name also becomes part
// of the test's name through CaseName, so two rows of one table must still differ once blanks and
// punctuation have turned into underscores.
struct Case {
  const char* name;
  ExtendedReal value;
  RealKind kind;
  std::int32_t width;
  std::int32_t decimals;
  std::string expected;
};

const double kInfinity = std::numeric_limits<double>::infinity();
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The form that the wrong-answer line shows: kind 1, the default width, the scientific form.
const Case kDoubleCases[] = {
    {"zero", 0.0, 1, DefaultWidth, -1, " 0.000000000000000E+000"},
    {"negative zero keeps its sign", -0.0, 1, DefaultWidth, -1, "-0.000000000000000E+000"},
    {"one", 1.0, 1, DefaultWidth, -1, " 1.000000000000000E+000"},
    {"one and a half", 1.5, 1, DefaultWidth, -1, " 1.500000000000000E+000"},
    {"two", 2.0, 1, DefaultWidth, -1, " 2.000000000000000E+000"},
    {"two and a half", 2.5, 1, DefaultWidth, -1, " 2.500000000000000E+000"},
    {"minus three", -3.0, 1, DefaultWidth, -1, "-3.000000000000000E+000"},
    {"a half", 0.5, 1, DefaultWidth, -1, " 5.000000000000000E-001"},
    {"a tenth", 0.1, 1, DefaultWidth, -1, " 1.000000000000000E-001"},
    {"a third", 1.0 / 3.0, 1, DefaultWidth, -1, " 3.333333333333333E-001"},
    {"ten to the minus seven", 1e-7, 1, DefaultWidth, -1, " 1.000000000000000E-007"},
    {"fraction digits after integer digits", 123456.789, 1, DefaultWidth, -1,
     " 1.234567890000000E+005"},
    {"largest double", std::numeric_limits<double>::max(), 1, DefaultWidth, -1,
     " 1.797693134862316E+308"},
    {"smallest subnormal double", std::numeric_limits<double>::denorm_min(), 1, DefaultWidth, -1,
     " 4.940656458412465E-324"},
    {"infinity", kInfinity, 1, DefaultWidth, -1, Blanks(20) + "Inf"},
    {"negative infinity", -kInfinity, 1, DefaultWidth, -1, Blanks(19) + "-Inf"},
    {"NaN", kNaN, 1, DefaultWidth, -1, Blanks(20) + "NaN"},
    {"negative NaN has no sign", -kNaN, 1, DefaultWidth, -1, Blanks(20) + "NaN"},
    // Within c below a decade the value takes the next decade's digit count and carries.
    {"largest double below one", DoubleFromBits(0x3FEFFFFFFFFFFFFF), 1, DefaultWidth, -1,
     " 1.000000000000000E+000"},
    {"largest double below ten", DoubleFromBits(0x4023FFFFFFFFFFFF), 1, DefaultWidth, -1,
     " 1.000000000000000E+001"},
    {"largest double below a hundred", DoubleFromBits(0x4058FFFFFFFFFFFF), 1, DefaultWidth, -1,
     " 1.000000000000000E+002"},
    {"double nearest ten to the 23rd", 1e23, 1, DefaultWidth, -1, " 1.000000000000000E+023"},
    // Two divisions give a rounding term just below 0.005: the exact tie is not rounded up.
    {"tie after fourteen integer digits", 57317383088007.375, 1, DefaultWidth, -1,
     " 5.731738308800737E+013"},
    // Below a decade by less than c, where the rounding does not carry: the first digit is 0.
    {"first digit zero below one", 0.999999999999999, 1, DefaultWidth, -1,
     " 0.999999999999999E+000"},
    {"first digit zero below a tenth", 0.0999999999999999, 1, DefaultWidth, -1,
     " 0.999999999999999E-001"},
};

// Other kinds, shorter widths and the carry into the guard digit.
const Case kKindAndWidthCases[] = {
    {"kind 0", 1.5, 0, DefaultWidth, -1, " 1.500000000E+00"},
    {"kind 2", 1.5, 2, DefaultWidth, -1, " 1.5000000000000000E+0000"},
    {"kind 3", 1.5, 3, DefaultWidth, -1, " 1.50000000000000E+0000"},
    {"kind 4", 1.5, 4, DefaultWidth, -1, " 1.500000000E+00"},
    {"kind 5", 1.5, 5, DefaultWidth, -1, " 1.500000000E+00"},
    {"width 0 counts as the minimum", 1.5, 1, 0, -1, " 1.5E+000"},
    {"width 1", 1.5, 1, 1, -1, " 1.5E+000"},
    {"width 8", 1.5, 1, 8, -1, " 1.5E+000"},
    {"width 9", 1.5, 1, 9, -1, " 1.5E+000"},
    {"width 10", 1.5, 1, 10, -1, " 1.50E+000"},
    {"width 12", 1.5, 1, 12, -1, " 1.5000E+000"},
    {"width 22", 1.5, 1, 22, -1, " 1.50000000000000E+000"},
    {"width 23", 1.5, 1, 23, -1, " 1.500000000000000E+000"},
    {"width 30 right-aligns", 1.5, 1, 30, -1, Blanks(7) + " 1.500000000000000E+000"},
    {"width -1 adds no blanks", 1.5, 1, -1, -1, " 1.500000000000000E+000"},
    {"short width rounds", 2.0 / 3.0, 1, 11, -1, " 6.667E-001"},
    {"carry into the guard digit lengthens the text", 9.96, 1, 9, -1, " 1.00E+001"},
    {"kind 0 short width", 1.5, 0, 0, -1, " 1.5E+00"},
    {"kind 2 short width", 123.0, 2, 12, -1, " 1.230E+0002"},
    {"negative short form", -0.25, 1, 9, -1, "-2.5E-001"},
    {"infinity right-aligned", kInfinity, 1, 5, -1, "  Inf"},
    {"infinity in width 0", kInfinity, 1, 0, -1, "Inf"},
};

// Decimals of 0 or more ask for the fixed form, which puts no blank in place of a plus sign. At
// kind 1 it carries 16 significant digits: 123456789012345678 becomes 1234567890123457 followed by
// two zeros. 1e35 is still fixed, while 1e36 falls back to the scientific form.
const Case kFixedCases[] = {
    {"two decimals", 1.5, 1, 0, 2, "1.50"},
    {"zeros after the point first", 0.05, 1, 0, 3, "0.050"},
    {"rounds up into the first decimal", 0.05, 1, 0, 1, "0.1"},
    {"no decimals rounds the tie up", 2.5, 1, 0, 0, "3"},
    {"no decimals rounds down", 0.4, 1, 0, 0, "0"},
    {"negative rounds up in magnitude", -0.005, 1, 0, 2, "-0.01"},
    {"negative too small to show", -0.0004, 1, 0, 3, "-0.000"},
    {"decimals are cut to the digit count", 1.5, 1, 0, 20, "1.5000000000000000"},
    {"the largest fixed exponent", 1e35, 1, 0, 2, "1" + std::string(35, '0') + ".00"},
    {"beyond it the scientific form", 1e36, 1, 0, 2, " 1.000000000000000E+036"},
    {"width right-aligns", 1.5, 1, 8, 2, "    1.50"},
    {"zero", 0.0, 1, 0, 2, "0.00"},
    {"integer digits beyond the budget are zeros", 123456789012345678.0, 1, 0, 1,
     "123456789012345700.0"},
    {"far below the smallest shown digit", std::numeric_limits<double>::denorm_min(), 1, 0, 4,
     "0.0000"},
    {"negative zero", -0.0, 1, 0, 1, "-0.0"},
    {"kind 0 cuts decimals to ten", 2.0 / 3.0, 0, 0, 12, "0.6666666667"},
};

class FormatRealTest : public testing::TestWithParam<Case> {};

TEST_P(FormatRealTest, GivesTheText) {
  const Case& c = GetParam();
  EXPECT_EQ(Format(c.value, c.kind, c.width, c.decimals), c.expected);
}

// GoogleTest accepts only letters, digits and underscores in these names, so other characters
// become underscores: "width -1 adds no blanks" turns into width__1_adds_no_blanks.
std::string CaseName(const testing::TestParamInfo<Case>& info) {
  std::string name;
  for (const char* p = info.param.name; *p != '\0'; ++p) {
    // The cast matters for a char with a negative value, for which isalnum is undefined.
    name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
  }
  return name;
}

// The prefix keeps equal row names apart: "zero" stands both in this table and in the fixed one,
// and the full test names still differ.
INSTANTIATE_TEST_SUITE_P(Doubles, FormatRealTest, testing::ValuesIn(kDoubleCases), CaseName);
INSTANTIATE_TEST_SUITE_P(KindsAndWidths, FormatRealTest, testing::ValuesIn(kKindAndWidthCases),
                         CaseName);
INSTANTIATE_TEST_SUITE_P(Fixed, FormatRealTest, testing::ValuesIn(kFixedCases), CaseName);

// The cut comes after the padding and takes from the end. Capacity 6 keeps the first six of 23
// characters; at width 30 seven blanks come first, so capacity 5 leaves nothing but blanks.
TEST(FormatRealLimits, TextIsCutToTheCapacity) {
  EXPECT_EQ(Format(1.5, DoubleKind, DefaultWidth, -1, 6), " 1.500");
  EXPECT_EQ(Format(1.5, DoubleKind, 30, -1, 5), Blanks(5));
}

// A width of 300 is held to 255 before padding, so 232 blanks and the number's 23 characters fill
// the text. Padding worked out from 300 would be 277 blanks and push the number out.
TEST(FormatRealLimits, WidthAboveTheCapacityKeepsTheNumberWhole) {
  const std::string text = Format(1.5, DoubleKind, 300);
  EXPECT_EQ(text, Blanks(255 - 23) + " 1.500000000000000E+000");
}

// The tables use kinds 0 to 5. Outside them no digits are written, but the width still counts: 4
// gives four blanks, and 300 is again held to 255.
TEST(FormatRealLimits, KindOutsideTheTableGivesOnlyBlanks) {
  EXPECT_EQ(Format(1.5, 6), "");
  EXPECT_EQ(Format(1.5, -1, 4), Blanks(4));
  EXPECT_EQ(Format(1.5, 1000, 300), Blanks(255));
}

// Texts from an independent model of the steps in exact arithmetic (real_formatting_model.py
// beside this file): random doubles over every exponent, subnormals, powers of ten and their
// neighbours, the doubles just below powers of ten, exact and near ties, a few extended values,
// and a share of them in other kinds, widths and decimals.
TEST(FormatRealModel, GivesTheModelsTextForEveryCase) {
  // The case file is found beside this source through __FILE__, so the source tree must be in
  // place when the test runs.
  const auto path = std::filesystem::path(__FILE__).parent_path() / "real_formatting_cases.txt";
  std::ifstream cases(path);
  ASSERT_TRUE(cases) << path;
  int count = 0;
  int mismatches = 0;
  std::string line;
  while (std::getline(cases, line)) {
    std::istringstream fields(line);
    RealKind kind;
    std::int32_t width, decimals;
    std::string bits;
    fields >> kind >> width >> decimals >> bits;
    // The expected text stands in quotes because it may begin with blanks, which reading with >>
    // would drop.
    const std::size_t open = line.find('"');
    // The conditions run left to right: on an empty line the failed field reads decide the result
    // before back() could be called on an empty string.
    ASSERT_TRUE(fields && bits.size() == 20 && open != std::string::npos && line.back() == '"')
        << line;
    // Drops both quotes: with the first at index 15 of a 20-character line, the text starts at 16
    // and has 20 - 15 - 2 = 3 characters.
    const std::string expected = line.substr(open + 1, line.size() - open - 2);
    // The first four hexadecimal digits are the sign and exponent, the other sixteen the 64-bit
    // significand, so values that a double cannot hold come through exactly.
    const ExtendedReal value =
        ExtendedFromBits(static_cast<std::uint16_t>(std::stoul(bits.substr(0, 4), nullptr, 16)),
                         std::stoull(bits.substr(4), nullptr, 16));
    const std::string text = Format(value, kind, width, decimals);
    ++count;
    // The increment runs only when the texts differ, so mismatches counts them all although just
    // the first 20 are printed.
    if (text != expected && ++mismatches <= 20) {
      ADD_FAILURE() << "kind " << kind << ", width " << width << ", decimals " << decimals
                    << ", value " << bits << ": \"" << text << "\", the model gives \"" << expected
                    << "\"";
    }
  }
  EXPECT_EQ(mismatches, 0) << "of " << count << " cases";
  // Catches a case file that is empty or cut short, with which the loop would end early and report
  // no mismatch.
  EXPECT_GT(count, 10000);
}

}  // namespace
