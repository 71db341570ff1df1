#pragma once
// Text inside an XML element of a result file.

#include "textio/short_text.h"
#include "textio/text_file.h"

// Writes the text with &, <, > and " as their entities and every control byte below 32 as '.'.
void WriteXmlEscaped(TextFile& file, const ShortText& text);
