#include "textio/xml_text.h"

#include "textio/text_writing.h"

namespace {
const char* EntityOf(char byte) {
  switch (byte) {
    case '&':
      return "&amp;";
    case '<':
      return "&lt;";
    case '>':
      return "&gt;";
    case '"':
      return "&quot;";
    default:
      return nullptr;
  }
}
}  // namespace

void WriteXmlEscaped(TextFile& file, const ShortText& text) {
  for (const char byte : View(text)) {
    if (const char* entity = EntityOf(byte)) {
      WriteText(0, file, MakeShortText(entity));
    } else {
      const unsigned char code = static_cast<unsigned char>(byte);
      WriteText(0, file, MakeShortText(std::string_view(code < 32 ? "." : &byte, 1)));
    }
  }
}
