#include "textio/real_formatting.h"

#include <algorithm>
#include <cstring>

#include "textio/real_formatting_work.h"
#include "textio/short_text.h"

namespace {
// One row of the kind table. The correction c lies a few units in the last place below the power
// of ten that it stands for; it absorbs the rounding error of the scaling at decade boundaries.
struct KindRow {
  std::int32_t maxLength;       // L: the default width and the length of the full form
  std::int32_t minLength;       // M: the shortest scientific form
  std::int32_t exponentLength;  // X: "E", the exponent's sign and at least X - 2 digits
  ExtendedReal correction;      // c
};

// Just below 10^-9, 10^-15, 10^-16 and 10^-14.
constexpr ExtendedReal kCorrectionNine = ExtendedFromBits(0x3FE1, 0x89705F4136B4A58C);
constexpr ExtendedReal kCorrectionFifteen = ExtendedFromBits(0x3FCD, 0x901D7CF73AB0ACCA);
constexpr ExtendedReal kCorrectionSixteen = ExtendedFromBits(0x3FC9, 0xE69594BEC44DE13E);
constexpr ExtendedReal kCorrectionFourteen = ExtendedFromBits(0x3FD0, 0xB424DC35095CD7FF);

constexpr KindRow kKindTable[] = {
    {16, 8, 4, kCorrectionNine},     {23, 9, 5, kCorrectionFifteen},
    {25, 10, 6, kCorrectionSixteen}, {23, 10, 6, kCorrectionFourteen},
    {16, 8, 4, kCorrectionNine},     {16, 8, 4, kCorrectionNine},
};
constexpr RealKind kKindCount = sizeof kKindTable / sizeof kKindTable[0];

// The constants of the steps; 0.1 is the nearest extended real, the others are exact.
constexpr ExtendedReal kHalf = ExtendedFromBits(0x3FFE, 0x8000000000000000);
constexpr ExtendedReal kTenth = ExtendedFromBits(0x3FFB, 0xCCCCCCCCCCCCCCCD);

// Decimal exponents above this take the scientific form even when decimals are asked for.
constexpr std::int32_t kLargestFixedExponent = 35;

// Writes the text for an infinity or a NaN and reports whether the value was one of them.
bool SpecialValueText(ExtendedReal value, WorkingText& text) {
  const ExtendedBits bits = BitsOf(value);
  if ((bits.signAndExponent & 0x7FFF) != 0x7FFF) return false;
  const bool fractionZero = (bits.significand & 0x7FFFFFFFFFFFFFFF) == 0;
  const bool negative = (bits.signAndExponent & 0x8000) != 0;
  if (fractionZero) {
    text.Append(negative ? "-Inf" : "Inf");
  } else {
    text.Append("NaN");
  }
  return true;
}

// Appends "E", the exponent's sign and its digits, at least `digits` of them.
void AppendExponent(WorkingText& text, std::int32_t exponent, std::int32_t digits) {
  const ShortText decimal =
      DecimalDigits(static_cast<std::uint32_t>(exponent < 0 ? -exponent : exponent));
  text.Append("E");
  text.Append(exponent < 0 ? "-" : "+");
  for (std::int32_t i = decimal.length; i < digits; ++i) text.Append("0");
  text.Append(View(decimal));
}

// The fixed form: the sign place goes (or holds the "-"), and the point is placed by the
// exponent, with zeros in front of the digits or behind them as the exponent asks.
void PlaceFixedPoint(WorkingText& text, bool negative, std::int32_t exponent,
                     std::int32_t decimals) {
  std::int32_t pointPlace = 3;  // where the point goes when the exponent is 0
  if (!negative) {
    text.Delete(1, 1);
    pointPlace = 2;
  }
  std::int32_t pointAt = pointPlace;
  if (exponent >= 0) {
    if (text.length < pointPlace + exponent + decimals - 1) {
      text.PadWith('0', pointPlace + exponent + decimals);
    }
    pointAt = pointPlace + exponent;
    text.Insert(pointAt, '.', 1);
  } else {
    // Zeros beyond the decimals asked for are cut below anyway; inserting at most that many
    // keeps the text within its capacity for the smallest exponents.
    const std::int32_t zeros = std::min(-exponent, decimals + 1);
    text.Insert(pointPlace - 1, '0', zeros);
    text.Insert(pointPlace, '.', 1);
  }
  text.CutTo(decimals > 0 ? pointAt + decimals : pointAt - 1);
}

// The text of a finite value, from its sign to its form. A short width of the scientific form is
// raised to the shortest form here, and the final padding uses the raised width.
void FormatFiniteValue(std::int32_t& width, std::int32_t decimals, ExtendedReal value,
                       const KindRow& row, WorkingText& text) {
  const ExtendedReal oneMinusC = ExtendedReal(1) - row.correction;
  const ExtendedReal tenthMinusC = kTenth - row.correction;
  const ExtendedReal fiveMinusC = ExtendedReal(5) - row.correction;

  // The sign, from the sign bit, so that a negative zero is negative.
  const bool negative = (BitsOf(value).signAndExponent & 0x8000) != 0;
  ExtendedReal v = Magnitude(value);

  // The digit budget; a short width asks for fewer digits in the scientific form.
  DigitState state;
  state.budget = row.maxLength - row.exponentLength - 2;
  if (decimals > state.budget) decimals = state.budget;
  if (decimals < 0) {
    if (width >= 0 && width < row.minLength) width = row.minLength;
    if (width > 0 && width < row.maxLength) state.budget = width - row.exponentLength - 2;
  }

  // The sign place and a guard digit that a carry may turn into the first digit.
  text.Append(" 0");
  state.lastDigit = 2;
  state.exponent = 0;

  // The integer digits, from the ring of quotients.
  WriteIntegerDigits(v, oneMinusC, fiveMinusC, text, state);

  // Only the fraction is left to convert.
  if (v > oneMinusC) v = FractionPart(v);

  // The fixed form shows no more fraction digits than asked.
  if (decimals >= 0 && state.budget > decimals) state.budget = decimals;

  // A value below 1 is scaled into [0.1, 1), counting the decade.
  if (state.lastDigit == 2 && v != 0) {
    while (v < tenthMinusC) {
      v = v * ExtendedReal(10);
      state.exponent -= 1;
      if (decimals >= 0) state.budget -= 1;
    }
    state.exponent -= 1;
  }

  // The fraction digits, after adding half a unit of the last digit shown.
  if (state.budget >= 0) {
    ExtendedReal rounding = kHalf;
    for (std::int32_t i = 0; i < state.budget; ++i) rounding = rounding / ExtendedReal(10);
    if (v >= rounding) v = v + rounding;
    if (IntegerPart(v) == ExtendedReal(1)) {
      CarryAt(text, state.lastDigit);
      v = FractionPart(v);
    }
    for (std::int32_t i = 0; i < state.budget; ++i) {
      v = v > oneMinusC ? FractionPart(v) * ExtendedReal(10) : v * ExtendedReal(10);
      AppendDigit(text, state, TruncateToInteger(v));
    }
  }

  // The text ends at the last digit written.
  text.CutTo(state.lastDigit);

  // The guard digit goes unless a carry reached it, which adds a decade.
  if (*text.At(2) == '0') {
    text.Delete(2, 1);
  } else {
    state.exponent += 1;
  }

  // The sign place shows a minus for a negative value.
  if (negative) *text.At(1) = '-';

  if (decimals < 0 || state.exponent > kLargestFixedExponent) {
    // The scientific form.
    text.Insert(3, '.', 1);
    AppendExponent(text, state.exponent, row.exponentLength - 2);
  } else {
    // The fixed form.
    PlaceFixedPoint(text, negative, state.exponent, decimals);
  }
}
}  // namespace

void FormatReal(std::int32_t width, std::int32_t decimals, ExtendedReal value, RealKind kind,
                ShortText& result, std::int32_t capacity) {
  WorkingText text;
  // A kind outside the table has no row: its text is empty, and only the width's blanks remain.
  if (kind >= 0 && kind < kKindCount) {
    // The kind's row; the default width is the full length.
    const KindRow& row = kKindTable[kind];
    if (width == DefaultWidth) width = row.maxLength;
    // Infinities and NaNs; everything else has digits.
    if (!SpecialValueText(value, text)) FormatFiniteValue(width, decimals, value, row, text);
  }

  // Right-aligned in the width, as far as the result can hold; a caller that asks for
  // more puts the rest of the blanks in front itself.
  const std::int32_t limit = std::clamp(capacity, 0, ShortText::kCapacity);
  const std::int32_t paddedWidth = std::min(width, static_cast<std::int32_t>(ShortText::kCapacity));
  if (text.length < paddedWidth) text.Insert(1, ' ', paddedWidth - text.length);
  text.CutTo(limit);
  result.length = static_cast<std::uint8_t>(text.length);
  std::memcpy(result.bytes, text.At(1), static_cast<std::size_t>(text.length));
}
