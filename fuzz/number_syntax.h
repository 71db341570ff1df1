#pragma once
// The number syntax as a finite automaton, written from the grammar alone and kept apart from the
// reader, so that the fuzz targets can hold the reader against it:
//
//   number   = blank* sign? mantissa exponent?
//   blank    = TAB | SPACE
//   sign     = "+" | "-"
//   mantissa = digit+ ("." digit*)? | "." digit+
//   exponent = ("E" | "e") sign? digit+

#include <cstddef>
#include <string_view>

struct SyntaxMatch {
  bool accepted;
  // The length of the longest prefix that some number begins with. A text that is not a number
  // stops being one at the byte after it: its error position is this length plus one.
  std::size_t viablePrefix;
  // The digits of the exponent within that prefix; empty when it has no exponent digits.
  std::string_view exponentDigits;
  bool negativeExponent;
};

SyntaxMatch MatchNumberSyntax(std::string_view text);
