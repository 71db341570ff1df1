#pragma once
// The conversion of a number's text to an extended real.

#include <cstdint>

#include "extended/extended_real.h"
#include "textio/short_text.h"

// Converts a number's text. errorPosition receives 0 on success, otherwise the 1-based place
// at which the text stopped being a number.
ExtendedReal ParseReal(const ShortText& text, std::int32_t& errorPosition);
