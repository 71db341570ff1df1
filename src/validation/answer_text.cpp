// The shortest decimal by exact arithmetic: for one digit, two, and so on up to seventeen, the
// value rounded to that many significant digits, until the rounded value lies within the
// interval of reals that read back as the double.

#include "validation/answer_text.h"

#include <bit>
#include <cstdint>
#include <string_view>

#include "textio/text_lines.h"
#include "validation/exact_integer.h"

namespace {

struct Scratch {
  ExactInteger a, b, c;
};

Scratch scratch;

// x := multiplier × 2^twos × 10^tens, for twos and tens at least 0.
void SetProduct(ExactInteger& x, std::uint64_t multiplier, std::int32_t twos, std::int32_t tens) {
  SetShifted(x, multiplier, false, twos);
  for (std::int32_t i = 0; i < tens; ++i) MultiplySmall(x, 10);
}

std::int32_t Larger(std::int32_t a, std::int32_t b) {
  return a > b ? a : b;
}

// The sign of m × 2^e − 10^k.
int CompareWithPowerOfTen(std::uint64_t m, std::int32_t e, std::int32_t k) {
  SetProduct(scratch.a, m, Larger(e, 0), Larger(-k, 0));
  SetProduct(scratch.b, 1, Larger(-e, 0), Larger(k, 0));
  return Compare(scratch.a, scratch.b);
}

// m × 2^e ÷ 10^p rounded to the nearest integer, ties to even; the quotient is below 2^62.
std::uint64_t RoundedQuotient(std::uint64_t m, std::int32_t e, std::int32_t p) {
  ExactInteger& remainder = scratch.a;
  ExactInteger& divisor = scratch.b;
  ExactInteger& step = scratch.c;
  SetProduct(remainder, m, Larger(e, 0), Larger(-p, 0));
  SetProduct(divisor, 1, Larger(-e, 0), Larger(p, 0));
  std::uint64_t quotient = 0;
  for (std::int32_t bit = 62; bit >= 0; --bit) {
    Copy(step, divisor);
    ShiftLeft(step, bit);
    if (Compare(remainder, step) >= 0) {
      Subtract(remainder, remainder, step);
      quotient |= std::uint64_t{1} << bit;
    }
  }
  ShiftLeft(remainder, 1);
  const int half = Compare(remainder, divisor);
  if (half > 0 || (half == 0 && (quotient & 1) != 0)) ++quotient;
  return quotient;
}

// Whether q × 10^p reads back as m × 2^e: it lies within half a gap of it, on the side's gap
// (below a power of two the gap under the value is half the one above it), the ends included
// when m is even, since a tie reads back as the even one.
bool ReadsBack(std::uint64_t q, std::int32_t p, std::uint64_t m, std::int32_t e) {
  const std::int32_t twos = Larger(-e, 0) + 2;
  const std::int32_t tens = Larger(-p, 0);
  ExactInteger& difference = scratch.a;
  ExactInteger& value = scratch.b;
  ExactInteger& halfGap = scratch.c;
  SetProduct(difference, q, twos, Larger(p, 0));
  SetProduct(value, m, e + twos, tens);
  Subtract(difference, difference, value);
  const bool below = difference.negative;
  const bool narrowBelow = m == (std::uint64_t{1} << 52) && e > -1074;
  SetProduct(halfGap, 1, e + twos - (below && narrowBelow ? 2 : 1), tens);
  difference.negative = false;
  const int side = Compare(difference, halfGap);
  return side < 0 || (side == 0 && (m & 1) == 0);
}

void AppendDigits(ShortText& text, const char* digits, std::int32_t from, std::int32_t to) {
  for (std::int32_t i = from; i < to; ++i) AppendByte(text, digits[i]);
}

void AppendZeros(ShortText& text, std::int32_t count) {
  for (std::int32_t i = 0; i < count; ++i) AppendByte(text, '0');
}
}  // namespace

ShortText ShortestDecimal(double value) {
  const DoubleParts parts = PartsOf(value);
  ShortText text;
  if (parts.negative) AppendByte(text, '-');
  if (parts.significand == 0) {
    AppendText(text, "0.0");
    return text;
  }
  const std::uint64_t m = parts.significand;
  const std::int32_t e = parts.exponent;

  // Step 1: the decimal exponent k of the leading digit, 10^k ≤ value < 10^(k+1), from the
  // binary one (78913 ÷ 2^18 is just below log10 2) and then exactly.
  const std::int32_t binary = e + 63 - std::countl_zero(m);
  std::int32_t k = (binary * 78913) >> 18;
  while (CompareWithPowerOfTen(m, e, k + 1) >= 0) ++k;
  while (CompareWithPowerOfTen(m, e, k) < 0) --k;

  // Step 2: the fewest significant digits that read back.
  std::uint64_t q = 0;
  std::int32_t p = 0;
  for (std::int32_t digits = 1; digits <= 17; ++digits) {
    p = k - digits + 1;
    q = RoundedQuotient(m, e, p);
    if (ReadsBack(q, p, m, e)) break;
  }

  // Step 3: the digits without trailing zeros, and the place of the first.
  while (q % 10 == 0) {
    q /= 10;
    ++p;
  }
  char digits[20] = {};
  std::int32_t count = 0;
  for (std::uint64_t rest = q; rest != 0; rest /= 10) digits[count++] = '0' + rest % 10;
  for (std::int32_t i = 0; i < count / 2; ++i) {
    const char swap = digits[i];
    digits[i] = digits[count - 1 - i];
    digits[count - 1 - i] = swap;
  }
  const std::int32_t first = p + count - 1;

  // Step 4: positional or scientific.
  if (first >= -4 && first < 16) {
    if (first < 0) {
      AppendText(text, "0.");
      AppendZeros(text, -first - 1);
      AppendDigits(text, digits, 0, count);
    } else if (count <= first + 1) {
      AppendDigits(text, digits, 0, count);
      AppendZeros(text, first + 1 - count);
      AppendText(text, ".0");
    } else {
      AppendDigits(text, digits, 0, first + 1);
      AppendByte(text, '.');
      AppendDigits(text, digits, first + 1, count);
    }
    return text;
  }
  AppendByte(text, digits[0]);
  if (count > 1) {
    AppendByte(text, '.');
    AppendDigits(text, digits, 1, count);
  }
  AppendByte(text, 'e');
  AppendByte(text, first < 0 ? '-' : '+');
  const std::int32_t magnitude = first < 0 ? -first : first;
  if (magnitude < 10) AppendByte(text, '0');
  AppendText(text, View(DecimalDigits(static_cast<std::uint32_t>(magnitude))));
  return text;
}
