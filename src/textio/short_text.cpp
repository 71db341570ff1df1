/*
 * Builds byte strings that silently stop at 255 bytes, the most their one-byte length can count.
 */
#include "textio/short_text.h"

#include <algorithm>

ShortText MakeShortText(std::string_view text) {
  ShortText result;
  result.length =
      static_cast<std::uint8_t>(std::min<std::size_t>(text.size(), ShortText::kCapacity));
  std::copy_n(text.data(), result.length, result.bytes);
  return result;
}

bool AppendByte(ShortText& text, char byte) {
  // One more increment at 255 would wrap the length to 0.
  if (text.length == ShortText::kCapacity) return false;
  text.bytes[text.length++] = byte;
  return true;
}

ShortText DecimalDigits(std::uint32_t number) {
  // The digits come least significant first and are turned round at the end.
  ShortText text;
  // Dividing before the test gives 0 its one digit.
  do {
    AppendByte(text, static_cast<char>('0' + number % 10));
    number /= 10;
  } while (number != 0);
  std::reverse(text.bytes, text.bytes + text.length);
  return text;
}
