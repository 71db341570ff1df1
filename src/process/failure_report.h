#pragma once
// The "Runtime error " report that the exit sequence writes when the run failed.

#include <cstdint>

#include "textio/short_text.h"
#include "textio/text_file.h"

// Gives the text of each back-trace line; holds BackTraceLine.
using BackTraceLineOperation = ShortText (*)(std::uintptr_t address);
extern BackTraceLineOperation BackTraceLineHook;

// The frame count beyond which the walk stops when the report goes to a character device.
extern std::uint16_t DeviceFrameLimit;

void WriteFailureReport();
void WriteBackTrace(TextFile& file, std::uintptr_t frame);

// "  0x" and the address in eight hexadecimal digits.
ShortText BackTraceLine(std::uintptr_t address);

// The value's lowest digits × 4 bits in upper-case hexadecimal, leading zeros kept.
ShortText HexText(std::uint32_t value, std::uint8_t digits);
