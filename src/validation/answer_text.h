#pragma once
// The text of a length in an answer file: the shortest decimal that reads back (with correct
// rounding) as the same double, the nearest to it among those of that many digits, written as
// Python writes a float: positional from 1e-4 up to below 1e16 ("0.0001", "2.5", "100.0") and
// scientific with at least two exponent digits outside ("1e-09", "1.5e+300").

#include "textio/short_text.h"

ShortText ShortestDecimal(double value);
