#pragma once
// Lines composed in a ShortText and written whole: the lines of the judging systems' protocols
// and of the task validator, with their numbers in the system's own forms.

#include <cstdint>
#include <string_view>

#include "extended/extended_real.h"
#include "textio/short_text.h"
#include "textio/text_file.h"

// The text appended as far as it fits.
void AppendText(ShortText& text, std::string_view more);
void AppendReal(ShortText& text,
                ExtendedReal value);  // in the standard 23-character form of a double
void AppendInteger(ShortText& text, std::int32_t value);

// what, ": run-time error " and the number.
ShortText ReasonText(std::string_view what, std::uint32_t errorNumber);

// How a protocol's line ends: with a bare LF, the line end of the judging systems, or as a LF
// written in the system's text mode ends (CR LF on Windows), the line end of testlib's writes.
enum class LineEnd { kBareLf, kTextMode };

// The bytes of the line end.
std::string_view LineEndText(LineEnd end);

// Writes the text and the line end, and writes it out at once.
void WriteProtocolLine(TextFile& file, std::string_view text, LineEnd end = LineEnd::kBareLf);

// The same for a failure being reported: a refused write is dropped, never a new failure.
void WriteLineQuietly(TextFile& file, std::string_view text, LineEnd end = LineEnd::kBareLf);
