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

bool SkipBlanks(TextFile& file);
void ReadToken(TextFile& file, ShortText& token, int limit);
bool NextChar(TextFile& file, ShortText& text, int limit);
