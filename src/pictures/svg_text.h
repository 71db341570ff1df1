#pragma once
// Writing the text of an SVG picture through a text file: markup as it stands and pixel numbers.
// Lines of the picture are composed in ShortTexts first (textio/text_lines.h), so that their
// number is known before the picture's size is written; character data goes through
// WriteXmlEscaped (textio/xml_text.h) with XmlCharacters::kAscii, every byte outside printable
// ASCII shown as '?', so that any reason text stays well-formed.

#include <string_view>

#include "extended/extended_real.h"
#include "textio/short_text.h"
#include "textio/text_file.h"

// The markup as it stands, in pieces that a ShortText holds.
void WriteMarkup(TextFile& file, std::string_view markup);

// A pixel coordinate with two decimals, as it stands and as name="value" after a blank.
void WritePixels(TextFile& file, ExtendedReal pixels);
void WritePixelAttribute(TextFile& file, std::string_view name, ExtendedReal pixels);

// A text element of the class at (x, y), filled with the colour unless none is given, the text
// as its character data through WriteXmlEscaped with XmlCharacters::kAscii.
void WriteTextElement(TextFile& file, std::string_view role, ExtendedReal x, ExtendedReal y,
                      std::string_view colour, std::string_view text);

// Appends a positive size that is shown only roughly: two significant digits and a decimal
// exponent, 2.7E+007. (The system's shorter scientific forms round twice once the integer
// digits outrun their budget, so the digits come from the fixed form of the scaled value.)
void AddRoughReal(ShortText& line, ExtendedReal value);
