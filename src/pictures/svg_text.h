#pragma once
// Writing the text of an SVG picture through a text file: markup as it stands, character data
// escaped for XML, and numbers in the system's own forms. Lines of the picture are composed in
// ShortTexts first, so that their number is known before the picture's size is written.

#include <cstdint>
#include <string_view>

#include "extended/extended_real.h"
#include "textio/short_text.h"
#include "textio/text_file.h"

// The markup as it stands, in pieces that a ShortText holds.
void WriteMarkup(TextFile& file, std::string_view markup);

// The text as XML character data or attribute value: the markup characters as entities, and
// every byte outside printable ASCII as '?', so that any reason text stays well-formed.
void WriteEscaped(TextFile& file, std::string_view text);

// A pixel coordinate with two decimals, as it stands and as name="value" after a blank.
void WritePixels(TextFile& file, ExtendedReal pixels);
void WritePixelAttribute(TextFile& file, std::string_view name, ExtendedReal pixels);

// Appends as much of the text as fits.
void AddText(ShortText& line, std::string_view text);

// Appends a positive size that is shown only roughly: two significant digits and a decimal
// exponent, 2.7E+007. (The system's shorter scientific forms round twice once the integer
// digits outrun their budget, so the digits come from the fixed form of the scaled value.)
void AddRoughReal(ShortText& line, ExtendedReal value);

void AddInteger(ShortText& line, std::int32_t value);

// Appends the number in the full 23-character form, sign place included.
void AddFullReal(ShortText& line, ExtendedReal value);
