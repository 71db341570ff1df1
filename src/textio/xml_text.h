#pragma once
// Text inside an XML document: a testlib result file's message, a picture's labels and reason.

#include <string_view>

#include "textio/text_file.h"

// The bytes that a document's encoding carries as characters; every other byte is shown as one
// that it does carry, so that any text keeps the document well-formed.
enum class XmlCharacters {
  kSingleByte,  // a single-byte code page (windows-1251): a control byte below 32 becomes '.'
  kAscii,       // printable ASCII alone, in UTF-8: every other byte becomes '?'
};

// Writes the text with &, <, > and " as their entities, and the bytes that the characters leave
// out replaced.
void WriteXmlEscaped(TextFile& file, std::string_view text, XmlCharacters characters);
