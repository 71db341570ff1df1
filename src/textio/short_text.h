#pragma once
// ShortText: a byte string of at most 255 bytes, held as a length byte and the bytes. File
// names, number tokens, arguments and formatted numbers are ShortTexts; what does not fit is cut.

#include <cstdint>
#include <string_view>

struct ShortText {
  static constexpr int kCapacity = 255;
  std::uint8_t length = 0;
  char bytes[kCapacity] = {};
};

// The first 255 bytes of the text.
ShortText MakeShortText(std::string_view text);

inline std::string_view View(const ShortText& text) {
  return {text.bytes, text.length};
}

// Appends one byte when there is room; returns whether it was appended.
bool AppendByte(ShortText& text, char byte);

// The decimal digits of the number, without a sign or leading zeros ("0" for 0).
ShortText DecimalDigits(std::uint32_t number);
