#pragma once
// The command-line arguments.

#include <cstdint>

#include "textio/short_text.h"

void SplitCommandLine();

// The number of arguments after the program path.
std::int32_t ArgumentCount();

// The argument as a ShortText; index 0 is the program's module path. Empty outside the list.
ShortText ArgumentText(std::int32_t index);
