/*
 * Text shorter than its width is padded with blanks on the left, and longer text goes out whole.
 * WriteBlanks and WriteBytes make no mode or error check of their own, and call the file's
 * transferSlot when the buffer cannot hold what remains.
 */
#pragma once
// Writing text into an output TextFile.

#include <cstdint>

#include "extended/extended_real.h"
#include "platform/os_files.h"
#include "textio/real_formatting.h"
#include "textio/short_text.h"
#include "textio/text_file.h"

void WriteText(std::int32_t width, TextFile& file, const ShortText& text);
void WriteInteger(std::int32_t width, TextFile& file, std::int32_t value);
void WriteReal(RealKind kind, std::int32_t decimals, std::int32_t width, TextFile& file,
               ExtendedReal value);
void WriteLineEnd(TextFile& file);

void WriteBlanks(TextFile& file, std::int32_t count);
void WriteBytes(TextFile& file, const char* bytes, std::int32_t count);
ShortText IntegerText(std::int32_t value);
void WriteOutBuffer(TextFile& file);
std::int32_t WriteBlock(OsHandle handle, const unsigned char* bytes, std::int32_t count);
