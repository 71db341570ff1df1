#include <algorithm>
#include <cstring>

#include "textio/real_formatting_work.h"

void WorkingText::Append(std::string_view text) {
  for (const char byte : text) Insert(length + 1, byte, 1);
}

void WorkingText::Insert(std::int32_t position, char byte, std::int32_t count) {
  position = std::clamp(position, 1, length + 1);
  count = std::clamp(count, 0, kCapacity - (position - 1));
  const std::int32_t kept = std::min(length - (position - 1), kCapacity - (position - 1) - count);
  std::memmove(At(position + count), At(position), static_cast<std::size_t>(kept));
  std::memset(At(position), byte, static_cast<std::size_t>(count));
  length = (position - 1) + count + kept;
}

void WorkingText::Delete(std::int32_t position, std::int32_t count) {
  if (position < 1 || position > length) return;
  count = std::min(count, length - (position - 1));
  std::memmove(At(position), At(position + count),
               static_cast<std::size_t>(length - (position - 1) - count));
  length -= count;
}

void WorkingText::CutTo(std::int32_t newLength) {
  length = std::clamp(newLength, 0, length);
}

void WorkingText::PadWith(char byte, std::int32_t newLength) {
  if (newLength > length) Insert(length + 1, byte, newLength - length);
}

void CarryAt(WorkingText& text, std::int32_t position) {
  *text.At(position) += 1;
  while (*text.At(position) > '9' && position > 2) {
    *text.At(position) = '0';
    position -= 1;
    *text.At(position) += 1;
  }
}

void AppendDigit(WorkingText& text, DigitState& state, std::int64_t digit) {
  state.lastDigit += 1;
  text.Insert(state.lastDigit, static_cast<char>('0' + digit), 1);
  if (*text.At(state.lastDigit) > '9') {
    *text.At(state.lastDigit) -= 10;
    CarryAt(text, state.lastDigit - 1);
  }
}

void WriteIntegerDigits(ExtendedReal magnitude, ExtendedReal oneMinusC, ExtendedReal fiveMinusC,
                        WorkingText& text, DigitState& state) {
  constexpr std::int32_t kSlots = 18;
  // Slot j (from 1) holds the magnitude divided by ten j - 1 times, or 18, 36, ... times more
  // once the ring has wrapped: only the smallest quotients, the leading digits, are kept.
  ExtendedReal slot[kSlots + 1];

  // Divide by ten until the quotient has no integer part left.
  std::int32_t i = 0;
  std::int32_t count = 0;
  bool wrapped = false;
  ExtendedReal x = magnitude;
  while (x > oneMinusC) {
    i += 1;
    count += 1;
    if (i > kSlots) {
      i = 1;
      wrapped = true;
    }
    slot[i] = x;
    x = x / ExtendedReal(10);
  }

  // No integer part, no digit.
  if (count == 0) return;

  // The oldest slot still held ends the ring.
  const std::int32_t first = i + 1 == kSlots + 1 ? 1 : i + 1;
  ExtendedReal previous = 0;
  state.exponent = count - 1;

  // Each digit is its quotient less ten times the integer part of the quotient before.
  for (;;) {
    if (state.budget > 0) {
      state.budget -= 1;
      AppendDigit(text, state, TruncateToInteger(slot[i] - previous));
    }
    previous = IntegerPart(slot[i]) * ExtendedReal(10);
    i = i - 1 == 0 ? kSlots : i - 1;
    if (wrapped ? i == first : i == kSlots) break;
    if (state.budget == 0) break;
  }

  // When quotients are left, the next digit rounds the last one written.
  if (!wrapped && i == kSlots) return;
  const std::int64_t next = TruncateToInteger(slot[i] - previous);
  if (ExtendedReal(next) > fiveMinusC) CarryAt(text, state.lastDigit);
}
