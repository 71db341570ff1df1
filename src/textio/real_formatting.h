#pragma once
// The text form of a real: the scientific form by default, right-aligned in a width, or the
// fixed-point form when a number of decimals is asked for.

#include <cstdint>

#include "extended/extended_real.h"
#include "textio/short_text.h"

// The kind of real to write, 0 to 5; 1 is double, the only kind the checker writes.
using RealKind = std::int32_t;
inline constexpr RealKind DoubleKind = 1;

// The width that stands for the kind's full length.
inline constexpr std::int32_t DefaultWidth = -32767;

void FormatReal(std::int32_t width, std::int32_t decimals, ExtendedReal value, RealKind kind,
                ShortText& result, std::int32_t capacity);
