#pragma once
// Reading numbers and line ends from an input TextFile.

#include <cstdint>

#include "extended/extended_real.h"
#include "textio/short_text.h"
#include "textio/text_file.h"

// The next number, after any blanks and line ends; 0.0 when nothing was converted.
ExtendedReal ReadReal(TextFile& file);

// Discards the rest of the current line together with its line end.
void SkipLineEnd(TextFile& file);

// Converts a number's text. errorPosition receives 0 on success, otherwise the 1-based place
// at which the text stopped being a number.
ExtendedReal ParseReal(const ShortText& text, std::int32_t& errorPosition);

bool SkipBlanks(TextFile& file);
void ReadToken(TextFile& file, ShortText& token, int limit);
bool NextChar(TextFile& file, ShortText& text, int limit);
