#pragma once
// The working state of one formatting of a real, shared by the main steps and the integer digits.
// Positions in the working text count from 1: position 1 is the sign place, position 2 the guard
// digit that a carry out of the leading digit turns into a new first digit.

#include <cstdint>
#include <string_view>

#include "extended/extended_real.h"

// A text of at most 255 bytes; what an operation would put beyond that is cut.
struct WorkingText {
  static constexpr std::int32_t kCapacity = 255;
  std::int32_t length = 0;
  char bytes[kCapacity] = {};

  char* At(std::int32_t position) { return bytes + (position - 1); }

  void Append(std::string_view text);
  // Inserts count copies of the byte before the position (length + 1 appends).
  void Insert(std::int32_t position, char byte, std::int32_t count);
  void Delete(std::int32_t position, std::int32_t count);
  // Shortens the text to the length; a longer length changes nothing.
  void CutTo(std::int32_t newLength);
  // Appends the byte until the text has the length.
  void PadWith(char byte, std::int32_t newLength);
};

struct DigitState {
  std::int32_t lastDigit = 2;  // position of the last digit written
  std::int32_t exponent = 0;   // the decimal exponent of the first digit
  std::int32_t budget = 0;     // digits still to be written
};

// Adds 1 to the digit at the position and carries leftwards through nines; it stops at the
// guard digit at the latest.
void CarryAt(WorkingText& text, std::int32_t position);

// Writes the next digit after the last one. A digit of 10, which the rounding of the arithmetic
// can give, becomes 0 with a carry into the digit before it.
void AppendDigit(WorkingText& text, DigitState& state, std::int64_t digit);

// Writes the integer digits of the magnitude, one per unit of the budget, from a ring of the 18
// smallest quotients of the magnitude by powers of ten, and sets the exponent when the magnitude
// has an integer part. When digits are left over, the next one rounds the last digit written.
void WriteIntegerDigits(ExtendedReal magnitude, ExtendedReal oneMinusC, ExtendedReal fiveMinusC,
                        WorkingText& text, DigitState& state);
