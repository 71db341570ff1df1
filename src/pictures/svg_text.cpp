#include "pictures/svg_text.h"

#include "textio/real_formatting.h"
#include "textio/text_writing.h"

void WriteMarkup(TextFile& file, std::string_view markup) {
  while (!markup.empty()) {
    const ShortText piece = MakeShortText(markup);
    WriteText(0, file, piece);
    markup.remove_prefix(piece.length);
  }
}

void WriteEscaped(TextFile& file, std::string_view text) {
  for (const char byte : text) {
    switch (byte) {
      case '&':
        WriteMarkup(file, "&amp;");
        break;
      case '<':
        WriteMarkup(file, "&lt;");
        break;
      case '>':
        WriteMarkup(file, "&gt;");
        break;
      case '"':
        WriteMarkup(file, "&quot;");
        break;
      default: {
        const bool printable = byte >= ' ' && byte <= '~';
        const char shown = printable ? byte : '?';
        WriteMarkup(file, std::string_view(&shown, 1));
      }
    }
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

void AddText(ShortText& line, std::string_view text) {
  for (const char byte : text) {
    if (!AppendByte(line, byte)) return;
  }
}

void AddRoughReal(ShortText& line, ExtendedReal value) {
  if (!(value > 0)) {
    AddText(line, "0");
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
  if (View(digits) == "10.0") {
    digits = MakeShortText("1.0");
    ++exponent;
  }
  AddText(line, View(digits));
  AddText(line, exponent < 0 ? "E-" : "E+");
  const std::int32_t magnitude = exponent < 0 ? -exponent : exponent;
  if (magnitude < 100) AddText(line, "0");
  if (magnitude < 10) AddText(line, "0");
  AddInteger(line, magnitude);
}

void AddInteger(ShortText& line, std::int32_t value) {
  AddText(line, View(IntegerText(value)));
}

void AddFullReal(ShortText& line, ExtendedReal value) {
  ShortText text;
  FormatReal(DefaultWidth, -1, value, DoubleKind, text, ShortText::kCapacity);
  AddText(line, View(text));
}
