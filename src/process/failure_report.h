#pragma once
// The "Runtime error " report that the exit sequence writes when the run failed.

#include <cstdint>

#include "textio/short_text.h"
#include "textio/text_file.h"

void WriteFailureReport();
void WriteBackTrace(TextFile& file, std::uintptr_t frame);

// "  0x" and the address in eight hexadecimal digits.
ShortText BackTraceLine(std::uintptr_t address);

// The value's lowest digits × 4 bits in upper-case hexadecimal, leading zeros kept.
ShortText HexText(std::uint32_t value, std::uint8_t digits);
