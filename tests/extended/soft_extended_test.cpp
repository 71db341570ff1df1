// Hand-picked cases of the software extended unit, each with its exact bits and the exception
// flags it raises. The differential test in tests/extended/ covers the rest against the x87 unit.

#include "extended/soft_extended.h"

#include <gtest/gtest.h>

#include <bit>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace {

// An 80-bit encoding in two parts. Bit 15 of the first is the sign and the low 15 bits are the
// exponent, biased by 16383; the significand holds its integer bit explicitly in bit 63. A normal
// number is significand / 2^63 * 2^(exponent - 16383), so kThree is 1.5 * 2^1.
struct Bits {
  std::uint16_t signAndExponent;
  std::uint64_t significand;
};

SoftExtended Make(Bits bits) {
  return SoftExtended::FromBits(bits.signAndExponent, bits.significand);
}

// Runs one operation on a freshly reset unit (every exception masked) and returns its flags.
template <typename Operation>
std::uint16_t FlagsOf(Operation operation) {
  // Exception flags are sticky, so without the reset a case would also see those of the case
  // before it. The operation hands back its own result through a captured reference.
  SoftFpuReset(kStartingControlWord);
  operation();
  return SoftFpuStatusWord() & kAllExceptions;
}

// Compares encodings, not values: with == the two zeros would be equal and a NaN would differ from
// itself. The value is evaluated once, but expected twice. A braced Bits argument needs
// parentheses around it, because the preprocessor splits arguments at commas inside braces.
#define EXPECT_BITS(expected, value)                                              \
  do {                                                                            \
    const SoftExtended actual_ = (value);                                         \
    EXPECT_EQ(actual_.signAndExponent(), (expected).signAndExponent) << std::hex; \
    EXPECT_EQ(actual_.significand(), (expected).significand) << std::hex;         \
  } while (false)

constexpr Bits kOne{0x3FFF, 0x8000000000000000};
constexpr Bits kTwo{0x4000, 0x8000000000000000};
constexpr Bits kThree{0x4000, 0xC000000000000000};
constexpr Bits kZero{0x0000, 0};
constexpr Bits kNegativeZero{0x8000, 0};
constexpr Bits kInfinity{0x7FFF, 0x8000000000000000};
// The quiet NaN that a masked invalid operation delivers when no operand is a NaN to pass on.
constexpr Bits kIndefinite{0xFFFF, 0xC000000000000000};
constexpr Bits kLargest{0x7FFE, 0xFFFFFFFFFFFFFFFF};
constexpr Bits kSmallestNormal{0x0001, 0x8000000000000000};

struct BinaryCase {
  const char* what;
  char operation;
  Bits a, b, result;
  std::uint16_t flags;
};

// In the first two cases 2^-64 is half the last place of 1, so the even significand wins: 1 stays,
// but ...01 goes up to ...02. The tininess case has the exact product 2^-16382 * (1 - 2^-126).
// Rounded to 64 bits with no exponent limit, that is already the smallest normal, so there is no
// underflow. The case before it gives 2^-16382 * (1 - 2^-64), which fits in 64 bits and stays
// below the smallest normal, so it underflows, although the denormal rounding then carries to the
// same result.
const BinaryCase kBinaryCases[] = {
    {"a tie goes to the even neighbour below",
     '+',
     kOne,
     {0x3FBF, 0x8000000000000000},
     kOne,
     kInexactResult},
    {"a tie goes to the even neighbour above",
     '+',
     {0x3FFF, 0x8000000000000001},
     {0x3FBF, 0x8000000000000000},
     {0x3FFF, 0x8000000000000002},
     kInexactResult},
    {"cancellation is exact",
     '-',
     kOne,
     {0x3FFE, 0xFFFFFFFFFFFFFFFF},
     {0x3FBF, 0x8000000000000000},
     0},
    {"x - x is +0", '-', {0xC123, 0x9234567812345678}, {0xC123, 0x9234567812345678}, kZero, 0},
    {"-0 + -0 is -0", '+', kNegativeZero, kNegativeZero, kNegativeZero, 0},
    {"-0 + +0 is +0", '+', kNegativeZero, kZero, kZero, 0},
    {"the largest value doubled overflows", '+', kLargest, kLargest, kInfinity,
     kOverflow | kInexactResult},
    {"a negative overflow",
     '*',
     {0xFFFE, 0xFFFFFFFFFFFFFFFF},
     kTwo,
     {0xFFFF, 0x8000000000000000},
     kOverflow | kInexactResult},
    {"an exact denormal raises nothing",
     '/',
     kSmallestNormal,
     kTwo,
     {0x0000, 0x4000000000000000},
     0},
    {"a tiny inexact result underflows",
     '*',
     kSmallestNormal,
     {0x3FFE, 0xFFFFFFFFFFFFFFFF},
     kSmallestNormal,
     kUnderflow | kInexactResult},
    {"tininess is judged after rounding",
     '*',
     {0x1FFF, 0x8000000000000001},
     {0x2000, 0xFFFFFFFFFFFFFFFE},
     kSmallestNormal,
     kInexactResult},
    {"half the smallest denormal is a tie to zero",
     '/',
     {0x0000, 1},
     kTwo,
     kZero,
     kDenormalOperand | kUnderflow | kInexactResult},
    {"one and a half denormal units round to even",
     '/',
     {0x0000, 3},
     kTwo,
     {0x0000, 2},
     kDenormalOperand | kUnderflow | kInexactResult},
    {"one third", '/', kOne, kThree, {0x3FFD, 0xAAAAAAAAAAAAAAAB}, kInexactResult},
    {"two thirds", '/', kTwo, kThree, {0x3FFE, 0xAAAAAAAAAAAAAAAB}, kInexactResult},
    {"division by zero",
     '/',
     {0xBFFF, 0x8000000000000000},
     kZero,
     {0xFFFF, 0x8000000000000000},
     kDivisionByZero},
    {"a denormal divided by zero raises only division by zero",
     '/',
     {0x0000, 5},
     kZero,
     kInfinity,
     kDivisionByZero},
    {"0 / 0", '/', kZero, kNegativeZero, kIndefinite, kInvalidOperation},
    {"infinity minus infinity", '-', kInfinity, kInfinity, kIndefinite, kInvalidOperation},
    {"zero times infinity", '*', kNegativeZero, kInfinity, kIndefinite, kInvalidOperation},
    {"a signalling NaN becomes quiet",
     '+',
     {0x7FFF, 0x8000000000000123},
     kOne,
     {0x7FFF, 0xC000000000000123},
     kInvalidOperation},
    {"a quiet NaN is taken over a signalling one",
     '*',
     {0xFFFF, 0xC000000000000001},
     {0x7FFF, 0xA000000000000000},
     {0xFFFF, 0xC000000000000001},
     kInvalidOperation},
    {"of equal NaNs the positive one",
     '+',
     {0xFFFF, 0xC000000000000005},
     {0x7FFF, 0xC000000000000005},
     {0x7FFF, 0xC000000000000005},
     0},
    {"an unnormal is refused",
     '+',
     {0x4000, 0x4000000000000000},
     kOne,
     kIndefinite,
     kInvalidOperation},
    {"a pseudo-denormal comes out in its proper encoding",
     '+',
     {0x0000, 0x8000000000000000},
     kZero,
     kSmallestNormal,
     kDenormalOperand},
};

TEST(SoftExtendedTest, BinaryOperations) {
  for (const BinaryCase& c : kBinaryCases) {
    SCOPED_TRACE(c.what);
    SoftExtended result;
    // Only the building of the operands and the operation itself run between the reset and the
    // reading of the flags; the checks come afterwards.
    const std::uint16_t flags = FlagsOf([&] {
      const SoftExtended a = Make(c.a), b = Make(c.b);
      switch (c.operation) {
        case '+':
          result = a + b;
          break;
        case '-':
          result = a - b;
          break;
        case '*':
          result = a * b;
          break;
        default:
          result = a / b;
          break;
      }
    });
    EXPECT_BITS(c.result, result);
    EXPECT_EQ(flags, c.flags);
  }
}

TEST(SoftExtendedTest, SquareRoot) {
  struct Case {
    Bits value, root;
    std::uint16_t flags;
  };
  // The smallest denormal is 2^-16445. Its odd exponent leaves a factor of two under the root,
  // giving √2 * 2^-8223, hence the digits of √2 with exponent 0x1FE0. The root of the largest
  // value lies just under the midpoint between all ones and 2^8192, so it rounds down.
  const Case cases[] = {
      {kTwo, {0x3FFF, 0xB504F333F9DE6484}, kInexactResult},
      {kThree, {0x3FFF, 0xDDB3D742C265539E}, kInexactResult},
      {{0x4002, 0x9000000000000000}, kThree, 0},  // √9
      {{0xBFFF, 0x8000000000000000}, kIndefinite, kInvalidOperation},
      {kNegativeZero, kNegativeZero, 0},
      {kInfinity, kInfinity, 0},
      {{0x0000, 1}, {0x1FE0, 0xB504F333F9DE6484}, kDenormalOperand | kInexactResult},
      {kLargest, {0x5FFE, 0xFFFFFFFFFFFFFFFF}, kInexactResult},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << std::hex << c.value.signAndExponent << ":" << c.value.significand);
    SoftExtended root;
    const std::uint16_t flags = FlagsOf([&] { root = SoftSquareRoot(Make(c.value)); });
    EXPECT_BITS(c.root, root);
    EXPECT_EQ(flags, c.flags);
  }
}

TEST(SoftExtendedTest, NarrowingToDouble) {
  struct Case {
    const char* what;
    Bits value;
    std::uint64_t stored;
    std::uint16_t flags;
  };
  // A double keeps 53 of the 64 bits, so 0x400 in the 11 dropped ones is a tie. Two cases start
  // just below 2^-1022 and end on it. 0xFFFFFFFFFFFFFC00 carries there when rounded to 53 bits, so
  // it is not tiny. 0xFFFFFFFFFFFFF800 fits in 53 bits and stays below, so it is tiny; only the
  // coarser denormal spacing of 2^-1074 then rounds it up.
  const Case cases[] = {
      {"a tie to even below", {0x3FFF, 0x8000000000000400}, 0x3FF0000000000000, kInexactResult},
      {"a tie to even above", {0x3FFF, 0x8000000000000C00}, 0x3FF0000000000002, kInexactResult},
      {"just above a tie", {0x3FFF, 0x8000000000000401}, 0x3FF0000000000001, kInexactResult},
      {"the tie above the largest double overflows",
       {0x43FE, 0xFFFFFFFFFFFFFC00},
       0x7FF0000000000000,
       kOverflow | kInexactResult},
      {"just below that tie", {0x43FE, 0xFFFFFFFFFFFFFBFF}, 0x7FEFFFFFFFFFFFFF, kInexactResult},
      {"-2^1024", {0xC3FF, 0x8000000000000000}, 0xFFF0000000000000, kOverflow | kInexactResult},
      {"the smallest denormal is exact", {0x3BCD, 0x8000000000000000}, 0x0000000000000001, 0},
      {"half of it is a tie to zero", {0x3BCC, 0x8000000000000000}, 0, kUnderflow | kInexactResult},
      {"a little more rounds up", {0x3BCC, 0x8000000000000001}, 1, kUnderflow | kInexactResult},
      {"a carry into the smallest normal is not tiny",
       {0x3C00, 0xFFFFFFFFFFFFFC00},
       0x0010000000000000,
       kInexactResult},
      {"a denormal tie that reaches the smallest normal is",
       {0x3C00, 0xFFFFFFFFFFFFF800},
       0x0010000000000000,
       kUnderflow | kInexactResult},
      {"far below the range", {0x3AC1, 0x8000000000000000}, 0, kUnderflow | kInexactResult},
      {"a signalling NaN keeps its leading fraction bits",
       {0xFFFF, 0x8000000000000800},
       0xFFF8000000000001,
       kInvalidOperation},
      {"a quiet NaN loses its low bits", {0x7FFF, 0xC0000000000007FF}, 0x7FF8000000000000, 0},
      {"an unnormal is refused",
       {0x4000, 0x4000000000000000},
       0xFFF8000000000000,
       kInvalidOperation},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::uint64_t stored = 0;
    const std::uint16_t flags = FlagsOf([&] { stored = SoftNarrowToDouble(Make(c.value)); });
    EXPECT_EQ(stored, c.stored) << std::hex << stored;
    EXPECT_EQ(flags, c.flags);
  }
}

TEST(SoftExtendedTest, WideningIsExact) {
  struct Case {
    std::uint64_t doubleBits;
    Bits value;
    std::uint16_t flags;
  };
  // A double's denormals become normal numbers here: 2^-1074 gets the exponent field 16383 - 1074
  // = 0x3BCD. The denormal flag therefore speaks of the operand, not of the result. Fraction bits
  // move up 11 places, so the signalling NaN's 1 becomes 0x800, and its quiet bit is set.
  const Case cases[] = {
      {0x3FF0000000000000, kOne, 0},
      {0x8000000000000000, kNegativeZero, 0},
      {0x0000000000000001, {0x3BCD, 0x8000000000000000}, kDenormalOperand},
      {0x000FFFFFFFFFFFFF, {0x3C00, 0xFFFFFFFFFFFFF000}, kDenormalOperand},
      {0x7FEFFFFFFFFFFFFF, {0x43FE, 0xFFFFFFFFFFFFF800}, 0},
      {0xFFF0000000000000, {0xFFFF, 0x8000000000000000}, 0},
      {0x7FF0000000000001, {0x7FFF, 0xC000000000000800}, kInvalidOperation},
      {0xFFF8000000000000, kIndefinite, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.doubleBits);
    SoftExtended value;
    const std::uint16_t flags =
        FlagsOf([&] { value = SoftExtended(std::bit_cast<double>(c.doubleBits)); });
    EXPECT_BITS(c.value, value);
    EXPECT_EQ(flags, c.flags);
  }
  // The same widening at compile time, where constants are made.
  constexpr SoftExtended kDenormal = SoftExtended(std::bit_cast<double>(std::uint64_t{1}));
  // Only the bits are checked, because a constexpr value is computed during compilation and leaves
  // no flags at run time.
  EXPECT_BITS((Bits{0x3BCD, 0x8000000000000000}), kDenormal);
}

TEST(SoftExtendedTest, IntegersAreExact) {
  EXPECT_BITS((Bits{0x4002, 0xA000000000000000}), SoftExtended(10));
  EXPECT_BITS(kZero, SoftExtended(0));
  EXPECT_BITS((Bits{0xBFFF, 0x8000000000000000}), SoftExtended(-1));
  // The magnitude 2^63 does not fit in std::int64_t, so a plain signed negation during the
  // conversion would overflow.
  EXPECT_BITS((Bits{0xC03E, 0x8000000000000000}),
              SoftExtended(std::numeric_limits<std::int64_t>::min()));
  // This fills all 64 bits of the significand. Read as signed, the same pattern would come out as
  // -1.
  EXPECT_BITS((Bits{0x403E, 0xFFFFFFFFFFFFFFFF}),
              SoftExtended(std::numeric_limits<std::uint64_t>::max()));
}

TEST(SoftExtendedTest, Comparisons) {
  const SoftExtended one = Make(kOne), two = Make(kTwo), nan = Make({0x7FFF, 0xC000000000000000});
  EXPECT_TRUE(one < two && one <= two && two > one && two >= one && one != two && !(one == two));
  EXPECT_TRUE(Make(kZero) == Make(kNegativeZero));
  // These neighbours are one unit of 2^-16445 apart, on either side of the step from exponent
  // field 0 to 1.
  EXPECT_TRUE(Make({0x0000, 0x7FFFFFFFFFFFFFFF}) < Make(kSmallestNormal));
  EXPECT_TRUE(Make({0x8000, 1}) < Make(kZero));
  EXPECT_TRUE(-Make(kInfinity) < Make({0xFFFE, 0xFFFFFFFFFFFFFFFF}));

  // A NaN is unordered: only != holds. The ordered comparisons raise the invalid operation for
  // it, the equality tests only for a signalling NaN.
  EXPECT_EQ(FlagsOf([&] { EXPECT_FALSE(nan == nan); }), 0);
  EXPECT_EQ(FlagsOf([&] { EXPECT_TRUE(nan != one); }), 0);
  EXPECT_EQ(FlagsOf([&] { EXPECT_FALSE(nan < one); }), kInvalidOperation);
  // Both one <= nan and one > nan are false, so neither operator can be written as the negation of
  // the other.
  EXPECT_EQ(FlagsOf([&] { EXPECT_FALSE(one <= nan); }), kInvalidOperation);
  EXPECT_EQ(FlagsOf([&] { EXPECT_FALSE(nan > one); }), kInvalidOperation);
  EXPECT_EQ(FlagsOf([&] { EXPECT_FALSE(nan >= nan); }), kInvalidOperation);
  // The fraction is nonzero with its top bit, bit 62, clear, which makes this NaN a signalling
  // one.
  EXPECT_EQ(FlagsOf([&] {
              EXPECT_FALSE(Make({0x7FFF, 0x8000000000000001}) == one);
            }),
            kInvalidOperation);
}

TEST(SoftExtendedTest, IntegerAndFractionParts) {
  struct Case {
    Bits value, integer;
    std::int64_t truncated;
  };
  // 0x403D with all ones is (2^64 - 1) / 2 = 2^63 - 0.5. Dropping the half clears the last bit and
  // leaves 2^63 - 1, the largest std::int64_t. A value below 1 in magnitude becomes a zero that
  // keeps its sign. The signalling NaN comes back with its quiet bit still clear.
  const Case cases[] = {
      {{0xC000, 0xA000000000000000}, {0xC000, 0x8000000000000000}, -2},  // −2.5
      {{0x3FFE, 0xC000000000000000}, kZero, 0},                          // 0.75
      {{0xBFFE, 0xC000000000000000}, kNegativeZero, 0},                  // −0.75
      {{0x403D, 0xFFFFFFFFFFFFFFFF}, {0x403D, 0xFFFFFFFFFFFFFFFE}, 0x7FFFFFFFFFFFFFFF},
      {{0xC03E, 0x8000000000000000},
       {0xC03E, 0x8000000000000000},
       std::numeric_limits<std::int64_t>::min()},
      // Beyond the 64-bit range the truncation gives the integer indefinite.
      {{0x403E, 0x8000000000000000},
       {0x403E, 0x8000000000000000},
       std::numeric_limits<std::int64_t>::min()},
      {kInfinity, kInfinity, std::numeric_limits<std::int64_t>::min()},
      {{0x7FFF, 0x8000000000000001},
       {0x7FFF, 0x8000000000000001},
       std::numeric_limits<std::int64_t>::min()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << std::hex << c.value.signAndExponent << ":" << c.value.significand);
    SoftExtended integer;
    std::int64_t truncated = 0;
    const std::uint16_t flags = FlagsOf([&] {
      integer = SoftIntegerPart(Make(c.value));
      truncated = SoftTruncateToInteger(Make(c.value));
    });
    EXPECT_BITS(c.integer, integer);
    EXPECT_EQ(truncated, c.truncated);
    // No flag is expected from either function, even for a dropped fraction, an infinity or a
    // signalling NaN, where FRNDINT or FISTTP would raise inexact or invalid. A caller cannot
    // learn from the flags that a value was out of range.
    EXPECT_EQ(flags, 0);
  }
  // frac(−2.5) = −0.5, exactly.
  EXPECT_BITS(
      (Bits{0xBFFE, 0x8000000000000000}),
      Make({0xC000, 0xA000000000000000}) - SoftIntegerPart(Make({0xC000, 0xA000000000000000})));
}

// The forms that the code above the type writes: integers and doubles mixed with extended values.
TEST(SoftExtendedTest, MixesWithIntegersAndDoubles) {
  const SoftExtended third = SoftExtended(1) / 3;
  EXPECT_BITS((Bits{0x3FFE, 0xAAAAAAAAAAAAAAAA}), 1 - third);  // a tie, to even
  // Since third was rounded up, the exact product is 0xD555555555555555 and three quarters in
  // units of the last place, and it rounds up. Dividing 10 by 3 directly would end in ...55.
  EXPECT_BITS((Bits{0x4000, 0xD555555555555556}), third * 10);
  EXPECT_TRUE(third <= 0.5 && 0.25 < third && third != 1);
  EXPECT_BITS((Bits{0xBFFD, 0xAAAAAAAAAAAAAAAB}), -third);
  EXPECT_BITS((Bits{0x3FFD, 0xAAAAAAAAAAAAAAAB}), SoftMagnitude(-third));
}

// A volatile value reads back as it was written, as code that keeps the compiler from folding
// its constants needs.
TEST(SoftExtendedTest, VolatileValuesCanBeRead) {
  volatile SoftExtended stored = SoftExtended(1) / 3;
  // An implicit copy constructor takes a const reference, which cannot bind to a volatile object,
  // so this line compiles only if the type itself provides for volatile sources.
  EXPECT_BITS((Bits{0x3FFD, 0xAAAAAAAAAAAAAAAB}), SoftExtended(stored));
}

// Without a fault filter an unmasked exception ends the process by the signal of a
// floating-point fault, as the unit's trap does; masked, the same operation gives infinity.
TEST(SoftExtendedDeathTest, AnUnmaskedOverflowEndsTheProcessBySignal) {
  const SoftExtended huge = Make(kLargest);
  // The statement runs in a child process. Bit 3 of 0x1332, the overflow mask in the x87 control
  // word, is clear, so the multiplication should raise the signal. If it returns instead, _Exit(0)
  // ends the child normally and the expectation fails.
  EXPECT_EXIT(
      {
        SoftFpuReset(0x1332);
        static_cast<void>(huge * huge);
        std::_Exit(0);
      },
      testing::KilledBySignal(SIGFPE), "");
  // The child's control word does not reach this process; the reset gives the same multiplication
  // a state with every exception masked.
  SoftFpuReset(kStartingControlWord);
  EXPECT_BITS(kInfinity, huge * huge);
}

}  // namespace
