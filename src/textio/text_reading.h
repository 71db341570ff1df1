#pragma once
// Reading numbers and line ends from an input TextFile.

#include <cstdint>
#include <string_view>

#include "extended/extended_real.h"
#include "textio/text_file.h"

// The whole text of one number, local to one ReadReal. A longer text is refused, never cut: a
// cut text would be judged as another number.
struct NumberText {
  static constexpr std::int32_t kCapacity = 4096;
  std::int32_t length = 0;
  char bytes[kCapacity];
};

inline std::string_view View(const NumberText& text) {
  return {text.bytes, static_cast<std::size_t>(text.length)};
}

// The next number, after any blanks and line ends; 0.0 when nothing was converted. Blanks and
// line ends up to the end of the file are no number: 106, as for a file already at its end.
ExtendedReal ReadReal(TextFile& file);

// Discards the rest of the current line together with its line end.
void SkipLineEnd(TextFile& file);

bool SkipBlanks(TextFile& file);

// Takes the bytes up to the next blank or the end of the file, at most the token's capacity;
// returns false when the text goes on beyond it.
bool ReadToken(TextFile& file, NumberText& token);

// Takes the byte at the buffer position into the text; false when no byte is there.
bool NextChar(TextFile& file, NumberText& text);
