#pragma once
// Reading a task file in exactly the task's layout, as a format validator does: three lines
// "x y", "x y" and "x y r", one space between the numbers of a line, each line ended by a single
// LF, nothing after the third line, and every number written as
//   -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][-+]?[0-9]+)?
// (no plus sign, no leading zeros, no bare ".5" or "5.") in at most 255 characters. A file in
// this layout is read by the checker as exactly these seven numbers. Reading stops at the first
// byte that leaves the layout, and says where that is and what the layout wanted there.

#include <cstdint>
#include <string_view>

#include "textio/short_text.h"
#include "textio/text_file.h"

// One number as the file writes it.
struct NumberLiteral {
  std::int32_t line;    // from 1
  std::int32_t column;  // from 1, in bytes: the place of its first byte
  ShortText text;       // its bytes exactly
};

struct StrictReading {
  static constexpr std::int32_t kNumbers = 7;
  bool wellFormed;
  std::int32_t numbersRead;  // the numbers read whole before reading stopped, 0 to 7
  NumberLiteral numbers[kNumbers];

  // Where reading stopped, when the file is not in the layout: the place, what the layout wants
  // there (a phrase: "a space", "a digit after the point"), and what the file holds there: the
  // bytes from that place to the end of their line, the LF included when it comes first, at most
  // kFoundLength of them; none at the end of the file.
  static constexpr std::int32_t kFoundLength = 24;
  std::int32_t line;
  std::int32_t column;
  std::string_view expected;
  bool atEndOfFile;
  ShortText found;

  // An operating-system error of a read, which stops the reading too; 0 when none.
  std::uint16_t errorNumber;
};

// Reads the task from a file open for input, up to the end of its layout or the first byte that
// leaves it. A read error leaves the file's IoStatus in errorNumber and clears IoStatus.
void ReadTaskStrictly(TextFile& file, StrictReading& reading);

// What the found bytes are, for a line of text: "the end of the file", "a line end (LF)", "a CR",
// "a tab", "a space", or the bytes up to the next blank in quotation marks (a byte that cannot be
// shown as '?').
ShortText DescribeFound(const StrictReading& reading);
