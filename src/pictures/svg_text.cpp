/*
 * Turns strings, pixel numbers and rough magnitudes into SVG text. The attribute and element
 * writers build on WriteMarkup, which escapes nothing, so what reaches it must already be valid
 * markup; only the character data of a text element is escaped. AddRoughReal stands apart: it
 * extends a line in memory and writes to no file.
 */
#include "pictures/svg_text.h"

#include "textio/real_formatting.h"
#include "textio/text_lines.h"
#include "textio/text_writing.h"
#include "textio/xml_text.h"

void WriteMarkup(TextFile& file, std::string_view markup) {
  while (!markup.empty()) {
    const ShortText piece = MakeShortText(markup);
    WriteText(0, file, piece);
    markup.remove_prefix(piece.length);
  }
}

void WritePixels(TextFile& file, ExtendedReal pixels) {
  WriteReal(DoubleKind, 2, 0, file, pixels);
}

void WritePixelAttribute(TextFile& file, std::string_view name, ExtendedReal pixels) {
  WriteMarkup(file, " ");
  WriteMarkup(file, name);
  WriteMarkup(file, "=\"");
  WritePixels(file, pixels);
  WriteMarkup(file, "\"");
}

void WriteTextElement(TextFile& file, std::string_view role, ExtendedReal x, ExtendedReal y,
                      std::string_view colour, std::string_view text) {
  WriteMarkup(file, "<text class=\"");
  WriteMarkup(file, role);
  WriteMarkup(file, "\"");
  WritePixelAttribute(file, "x", x);
  WritePixelAttribute(file, "y", y);
  if (!colour.empty()) {
    WriteMarkup(file, " fill=\"");
    WriteMarkup(file, colour);
    WriteMarkup(file, "\"");
  }
  WriteMarkup(file, ">");
  WriteXmlEscaped(file, text, XmlCharacters::kAscii);
  WriteMarkup(file, "</text>\n");
}

void AddRoughReal(ShortText& line, ExtendedReal value) {
  // Zero has to end here, since multiplying it by 10 would never bring it up to 1.
  if (!(value > 0)) {
    AppendText(line, "0");
    return;
  }
  std::int32_t exponent = 0;
  while (value >= 10) {
    value = value / 10;
    ++exponent;
  }
  while (value < 1) {
    value = value * 10;
    --exponent;
  }
  ShortText digits;
  FormatReal(0, 1, value, DoubleKind, digits, ShortText::kCapacity);
  // Rounding can carry past the one integer digit: 9996 scales to 9.996, which prints as 10.0 and
  // has to become 1.0E+004.
  if (View(digits) == "10.0") {
    digits = MakeShortText("1.0");
    ++exponent;
  }
  AppendText(line, View(digits));
  AppendText(line, exponent < 0 ? "E-" : "E+");
  const std::int32_t magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude < 100) AppendText(line, "0");
  if (magnitude < 10) AppendText(line, "0");
  AppendInteger(line, magnitude);
}
