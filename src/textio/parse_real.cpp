// The text of a number to an ExtendedReal. Every operation is rounded on its own, in the order of
// the steps: the digits, integer and fraction alike, are gathered into one value that is divided
// once, and the power of ten is built by repeated multiplication before it scales the value. An
// overflow of the x87 unit traps at the operation after it; each value that one could reach is
// checked once more after its loop or its step, for a unit that does not trap.

#include "textio/parse_real.h"

namespace {

inline constexpr char kTab = 0x09;
inline constexpr char kSpace = 0x20;

// 10^4933 lies beyond the largest ExtendedReal (about 1.19e4932), so every exponent from here up
// overflows in the power loop: gathering stops growing here, which keeps the integer from
// overflowing and the loop short.
inline constexpr std::int32_t kOverflowingExponent = 4933;

bool IsDigit(char byte) {
  return byte >= '0' && byte <= '9';
}

ExtendedReal DigitValue(char byte) {
  return ExtendedReal(byte - '0');
}

}  // namespace

ExtendedReal ParseReal(std::string_view text, std::int32_t& errorPosition) {
  const ExtendedReal ten = ExtendedReal(10);
  const ExtendedReal failed = ExtendedReal(0);
  const auto length = static_cast<std::int32_t>(text.size());
  std::int32_t position = 1;
  auto remains = [&] { return position <= length; };
  auto current = [&] { return text[position - 1]; };
  // The error position follows the scan; it is cleared only when the whole text is a number.
  auto fail = [&] {
    errorPosition = position;
    return failed;
  };

  // Leading blanks.
  while (remains() && (current() == kTab || current() == kSpace)) ++position;

  // The sign.
  ExtendedReal sign = ExtendedReal(1);
  if (remains() && current() == '+') {
    ++position;
  } else if (remains() && current() == '-') {
    sign = ExtendedReal(-1);
    ++position;
  }

  // The integer digits.
  ExtendedReal value = ExtendedReal(0);
  bool digitSeen = false;
  while (remains() && IsDigit(current())) {
    value = value * ten + DigitValue(current());
    digitSeen = true;
    ++position;
  }
  CheckForOverflow(value);

  // The fraction digits join the same value; one division puts the point back.
  if (remains() && current() == '.') {
    ++position;
    ExtendedReal divisor = ExtendedReal(1);
    while (remains() && IsDigit(current())) {
      value = value * ten + DigitValue(current());
      divisor = divisor * ten;
      digitSeen = true;
      ++position;
    }
    CheckForOverflow(value);
    CheckForOverflow(divisor);
    value = value / divisor;
  }

  // A number has at least one digit before its exponent.
  if (!digitSeen) return fail();

  // The exponent, which needs at least one digit after its letter and sign.
  bool exponentNegative = false;
  std::int32_t exponent = 0;
  if (remains() && (current() == 'E' || current() == 'e')) {
    ++position;
    if (remains() && current() == '+') {
      ++position;
    } else if (remains() && current() == '-') {
      exponentNegative = true;
      ++position;
    }
    if (!remains() || !IsDigit(current())) return fail();
    while (remains() && IsDigit(current())) {
      exponent = exponent * 10 + (current() - '0');
      if (exponent > kOverflowingExponent) exponent = kOverflowingExponent;
      ++position;
    }
  }

  // The power of ten, in full; an exponent beyond the range overflows here.
  ExtendedReal power = ExtendedReal(1);
  for (std::int32_t i = 0; i < exponent; ++i) power = power * ten;
  CheckForOverflow(power);

  // One scaling step.
  value = exponentNegative ? value / power : value * power;
  CheckForOverflow(value);

  // Nothing may follow the number in its text.
  if (remains()) return fail();

  // A minus sign turns 0 into negative zero.
  errorPosition = 0;
  return value * sign;
}
