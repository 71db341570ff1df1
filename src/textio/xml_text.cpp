/*
 * Escapes text byte by byte: a markup character goes out as its entity, another byte as itself or
 * its replacement, through WriteText at width 0, which adds no blanks.
 */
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

char Shown(char byte, XmlCharacters characters) {
  // Unsigned, since a byte from 128 up could otherwise be negative and pass for a control byte.
  const unsigned char code = static_cast<unsigned char>(byte);
  if (characters == XmlCharacters::kSingleByte) return code < 32 ? '.' : byte;
  return code >= ' ' && code <= '~' ? byte : '?';
}
}  // namespace

void WriteXmlEscaped(TextFile& file, std::string_view text, XmlCharacters characters) {
  for (const char byte : text) {
    if (const char* entity = EntityOf(byte)) {
      WriteText(0, file, MakeShortText(entity));
    } else {
      const char shown = Shown(byte, characters);
      WriteText(0, file, MakeShortText(std::string_view(&shown, 1)));
    }
  }
}
