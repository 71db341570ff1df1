#pragma once
// The conversion of a number's text to an extended real.

#include <cstdint>
#include <string_view>

#include "extended/extended_real.h"

// Converts a number's text. errorPosition receives 0 on success, otherwise the 1-based place
// at which the text stopped being a number.
ExtendedReal ParseReal(std::string_view text, std::int32_t& errorPosition);
