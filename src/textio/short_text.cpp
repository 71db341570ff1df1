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
  if (text.length == ShortText::kCapacity) return false;
  text.bytes[text.length++] = byte;
  return true;
}
