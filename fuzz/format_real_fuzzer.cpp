// FormatReal on arbitrary 80-bit patterns, kinds, widths, decimals and capacities, and the
// wrong-answer line's own form (kind 1, decimals -1, the default width) of every value.
//
// Input: 15 bytes.
//   0..1   the sign-and-exponent word, 2..9 the significand (little-endian)
//   10     the kind, modulo 6
//   11, 12 the width: byte 12 modulo 4 picks the default width, byte 11 − 16, byte 11 + 256
//          (beyond any result) or byte 11 − 32768
//   13     the decimals, as a signed byte
//   14     the capacity, 1 + the byte modulo 255

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "extended/extended_real.h"
#include "fpu_trap.h"
#include "fuzz_check.h"
#include "textio/parse_real.h"
#include "textio/real_formatting.h"
#include "textio/short_text.h"
#include "textio/text_reading.h"

namespace {

struct KindRow {
  int maximumLength;   // L, also the default width
  int minimumLength;   // M
  int exponentLength;  // X
};
constexpr KindRow kKinds[6] = {{16, 8, 4},  {23, 9, 5}, {25, 10, 6},
                               {23, 10, 6}, {16, 8, 4}, {16, 8, 4}};

enum class Encoding { kSpecial, kSupported, kUnsupported };

// Unnormals (a nonzero exponent without the integer bit) are invalid operands to the unit, and
// pseudo-denormals (a zero exponent with it) are never produced by it: no caller can pass either,
// so for them only the capacity and the end of the call are required.
Encoding EncodingOf(std::uint16_t signAndExponent, std::uint64_t significand) {
  const unsigned exponent = signAndExponent & 0x7FFF;
  const bool integerBit = (significand >> 63) != 0;
  if (exponent == 0x7FFF) return Encoding::kSpecial;
  if (exponent == 0) return integerBit ? Encoding::kUnsupported : Encoding::kSupported;
  return integerBit ? Encoding::kSupported : Encoding::kUnsupported;
}

bool IsDigit(char byte) {
  return byte >= '0' && byte <= '9';
}

std::size_t CountDigits(std::string_view text, std::size_t from) {
  std::size_t end = from;
  while (end < text.size() && IsDigit(text[end])) ++end;
  return end - from;
}

std::string_view WithoutLeadingBlanks(std::string_view text) {
  while (!text.empty() && text[0] == ' ') text.remove_prefix(1);
  return text;
}

// The special texts, by the fraction bits (the significand without its integer bit) and the sign.
std::string_view SpecialText(std::uint16_t signAndExponent, std::uint64_t significand) {
  if ((significand << 1) != 0) return "NaN";
  return (signAndExponent & 0x8000) != 0 ? "-Inf" : "Inf";
}

struct Scientific {
  bool valid;
  bool negative;
  char firstDigit;
  std::size_t fractionDigits;
  int exponent;
  std::size_t exponentDigits;
};

// "-"?, a digit, ".", digits, "E", a sign, digits; the sign place is already removed.
Scientific ReadScientific(std::string_view body) {
  Scientific form{false, false, 0, 0, 0, 0};
  std::size_t i = 0;
  if (i < body.size() && body[i] == '-') {
    form.negative = true;
    ++i;
  }
  if (i >= body.size() || !IsDigit(body[i])) return form;
  form.firstDigit = body[i++];
  if (i >= body.size() || body[i] != '.') return form;
  form.fractionDigits = CountDigits(body, ++i);
  i += form.fractionDigits;
  if (i + 1 >= body.size() || body[i] != 'E' || (body[i + 1] != '+' && body[i + 1] != '-')) {
    return form;
  }
  const bool negativeExponent = body[i + 1] == '-';
  form.exponentDigits = CountDigits(body, i + 2);
  if (form.exponentDigits == 0 || i + 2 + form.exponentDigits != body.size()) return form;
  for (std::size_t j = i + 2; j < body.size(); ++j)
    form.exponent = form.exponent * 10 + (body[j] - '0');
  if (negativeExponent) form.exponent = -form.exponent;
  form.valid = true;
  return form;
}

std::size_t DecimalLength(int value) {
  std::size_t length = 1;
  for (value = value < 0 ? -value : value; value >= 10; value /= 10) ++length;
  return length;
}

// Whether the value is a double widened, as every value that the checker writes is.
bool IsDouble(std::uint16_t signAndExponent, std::uint64_t significand) {
  const int exponent = (signAndExponent & 0x7FFF) - 16383;
  if (significand == 0) return (signAndExponent & 0x7FFF) == 0;
  if (exponent > 1023 || exponent < -1074) return false;
  const int droppedBits = exponent >= -1022 ? 11 : 11 + (-1022 - exponent);
  return (significand & ((std::uint64_t{1} << droppedBits) - 1)) == 0;
}

// 10^exponent, by repeated multiplication or division; for |exponent| up to 4900.
ExtendedReal PowerOfTen(int exponent) {
  ExtendedReal power = 1;
  for (int i = 0; i < (exponent < 0 ? -exponent : exponent); ++i) power = power * ExtendedReal(10);
  return exponent < 0 ? ExtendedReal(1) / power : power;
}

// The text reads back to within the given distance of the value.
void CheckReadsBack(std::string_view body, ExtendedReal value, ExtendedReal distance) {
  std::int32_t errorPosition = -1;
  const ExtendedReal readBack = ParseReal(body, errorPosition);
  FUZZ_CHECK(errorPosition == 0);
  FUZZ_CHECK(Magnitude(readBack - value) <= distance);
}

// The form of the wrong-answer line: the sign place, one digit, the point, fifteen digits, "E",
// the exponent's sign and three digits (four beyond the double range), 23 characters; and the
// text reads back to within one unit of its last digit.
void CheckDefaultForm(ExtendedReal value, Encoding encoding, std::uint16_t signAndExponent,
                      std::uint64_t significand) {
  ShortText text;
  FormatReal(DefaultWidth, -1, value, DoubleKind, text, ShortText::kCapacity);
  const std::string_view view = View(text);
  if (encoding == Encoding::kSpecial) {
    const std::string_view special = SpecialText(signAndExponent, significand);
    FUZZ_CHECK(view == std::string(23 - special.size(), ' ') + std::string(special));
    return;
  }
  FUZZ_CHECK(view.size() >= 23);
  const bool negative = (signAndExponent & 0x8000) != 0;
  FUZZ_CHECK(view[0] == (negative ? '-' : ' '));
  const Scientific form = ReadScientific(negative ? view : view.substr(1));
  FUZZ_CHECK(form.valid && form.fractionDigits == 15);
  FUZZ_CHECK(form.exponentDigits ==
             (DecimalLength(form.exponent) < 3 ? 3 : DecimalLength(form.exponent)));
  FUZZ_CHECK(view.size() == 20 + form.exponentDigits);
  if (form.exponent < -4000 || form.exponent > 4000) return;

  std::int32_t errorPosition = -1;
  const ExtendedReal readBack = ParseReal(view, errorPosition);
  FUZZ_CHECK(errorPosition == 0);
  // A value with more integer digits than the budget and a fraction of a half or more is rounded
  // up twice, by its next digit and by its fraction, so only a double (which has no such
  // fraction) is held to one unit.
  const ExtendedReal error = Magnitude(readBack - value);
  const ExtendedReal units = IsDouble(signAndExponent, significand) ? 1 : 2;
  FUZZ_CHECK(error <= units * PowerOfTen(form.exponent - 15));
}

// Any kind, width, decimals and capacity: the text is cut to the capacity, right-aligned in the
// width, and has the form that the decimals ask for with the digits that the width allows.
void CheckAnyForm(ExtendedReal value, Encoding encoding, std::uint16_t signAndExponent,
                  std::uint64_t significand, RealKind kind, std::int32_t width,
                  std::int32_t decimals, std::int32_t capacity) {
  ShortText cut, full;
  FormatReal(width, decimals, value, kind, cut, capacity);
  FormatReal(width, decimals, value, kind, full, ShortText::kCapacity);
  FUZZ_CHECK(cut.length <= capacity);
  FUZZ_CHECK(View(cut) == View(full).substr(0, cut.length));
  if (encoding == Encoding::kUnsupported) return;

  const KindRow& row = kKinds[kind];
  const std::int32_t asked = width == DefaultWidth ? row.maximumLength : width;
  const std::string_view body = WithoutLeadingBlanks(View(full));
  FUZZ_CHECK(!body.empty());
  const bool negative = (signAndExponent & 0x8000) != 0;
  const bool scientific =
      encoding != Encoding::kSpecial && (decimals < 0 || body.find('E') != std::string_view::npos);
  // Blanks fill up to the width; a positive scientific text keeps its sign place besides.
  if (asked <= ShortText::kCapacity) {
    const std::int32_t signPlace = scientific && !negative ? 1 : 0;
    const std::int32_t text = static_cast<std::int32_t>(body.size()) + signPlace;
    const std::int32_t fill = asked > text ? asked - text : 0;
    FUZZ_CHECK(full.length - body.size() == static_cast<std::size_t>(fill + signPlace));
  }
  if (encoding == Encoding::kSpecial) {
    FUZZ_CHECK(body == SpecialText(signAndExponent, significand));
    return;
  }
  const int digits = row.maximumLength - row.exponentLength - 2;
  if (scientific) {
    const Scientific form = ReadScientific(body);
    FUZZ_CHECK(form.valid && form.negative == negative);
    FUZZ_CHECK(form.exponentDigits >= static_cast<std::size_t>(row.exponentLength - 2));
    if (decimals >= 0) {
      FUZZ_CHECK(form.exponent > 35);
      return;
    }
    std::int32_t shortWidth = asked;
    if (shortWidth >= 0 && shortWidth < row.minimumLength) shortWidth = row.minimumLength;
    const int wanted = shortWidth > 0 && shortWidth < row.maximumLength
                           ? shortWidth - row.exponentLength - 2
                           : digits;
    FUZZ_CHECK(form.fractionDigits == static_cast<std::size_t>(wanted - 1) ||
               form.fractionDigits == static_cast<std::size_t>(wanted));
    // Within two units of the last digit: the next digit and the fraction may both round up.
    if (form.exponent >= -4000 && form.exponent <= 4000) {
      const int lastDigit = form.exponent - static_cast<int>(form.fractionDigits);
      CheckReadsBack(body, value, ExtendedReal(2) * PowerOfTen(lastDigit));
    }
    return;
  }
  // The fixed form: "-"?, digits, and "." with exactly the decimals (at most the kind's digits).
  std::size_t i = negative && body[0] == '-' ? 1 : 0;
  FUZZ_CHECK(negative == (body[0] == '-'));
  const std::size_t integerDigits = CountDigits(body, i);
  FUZZ_CHECK(integerDigits >= 1);
  i += integerDigits;
  const int kept = decimals > digits ? digits : decimals;
  if (kept == 0) {
    FUZZ_CHECK(i == body.size());
  } else {
    FUZZ_CHECK(i < body.size() && body[i] == '.');
    FUZZ_CHECK(CountDigits(body, i + 1) == static_cast<std::size_t>(kept));
    FUZZ_CHECK(i + 1 + static_cast<std::size_t>(kept) == body.size());
  }
  // Within two units of the last decimal, or of the last digit that the kind's budget allows.
  const ExtendedReal unit = PowerOfTen(-kept) + Magnitude(value) * PowerOfTen(1 - digits);
  CheckReadsBack(body, value, ExtendedReal(2) * unit);
}

std::int32_t WidthFrom(std::uint8_t low, std::uint8_t choice) {
  switch (choice % 4) {
    case 0:
      return DefaultWidth;
    case 1:
      return low - 16;
    case 2:
      return low + 256;
    default:
      return low - 32768;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::uint8_t input[15] = {};
  std::memcpy(input, data, size < sizeof input ? size : sizeof input);
  std::uint16_t signAndExponent;
  std::uint64_t significand;
  std::memcpy(&signAndExponent, input, 2);
  std::memcpy(&significand, input + 2, 8);
  const RealKind kind = input[10] % 6;
  const std::int32_t width = WidthFrom(input[11], input[12]);
  const std::int32_t decimals = static_cast<std::int8_t>(input[13]);
  const std::int32_t capacity = 1 + input[14] % 255;

  const ExtendedReal value = ExtendedFromBits(signAndExponent, significand);
  const Encoding encoding = EncodingOf(signAndExponent, significand);
  // The run's control word is in force, and no value that a caller can pass may trap. The
  // unsupported encodings are invalid operands, so they run under the default word.
  const auto both = [&] {
    CheckAnyForm(value, encoding, signAndExponent, significand, kind, width, decimals, capacity);
    if (encoding != Encoding::kUnsupported) {
      CheckDefaultForm(value, encoding, signAndExponent, significand);
    }
  };
  if (encoding == Encoding::kUnsupported) {
    both();
  } else {
    FUZZ_CHECK(fuzz_support::RunsWithoutTrap(both));
  }
  return 0;
}
