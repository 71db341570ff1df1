#include "textio/text_writing.h"

#include <cstring>

#include "platform/run_error_numbers.h"
#include "textio/text_file.h"
#include "textio/text_file_handles.h"

namespace {
// Whether text may be written to the file; sets the error number when not. A pending error
// number makes every writing operation do nothing.
bool ReadyForWriting(TextFile& file) {
  if (IoStatus != 0) return false;
  if (file.mode == ModeOutput) return true;
  IoStatus = file.mode == ModeInput ? 105 : 103;
  return false;
}

constexpr char kLineEnd[2] = {'\r', '\n'};
}  // namespace

void WriteText(std::int32_t width, TextFile& file, const ShortText& text) {
  if (!ReadyForWriting(file)) return;
  if (text.length < width) WriteBlanks(file, width - text.length);
  WriteBytes(file, text.bytes, text.length);
}

void WriteInteger(std::int32_t width, TextFile& file, std::int32_t value) {
  if (IoStatus != 0) return;
  const ShortText text = IntegerText(value);
  WriteText(width, file, text);
}

void WriteReal(RealKind kind, std::int32_t decimals, std::int32_t width, TextFile& file,
               ExtendedReal value) {
  if (IoStatus != 0) return;
  ShortText text;
  FormatReal(width, decimals, value, kind, text, ShortText::kCapacity);
  WriteText(width, file, text);
}

void WriteLineEnd(TextFile& file) {
  if (!ReadyForWriting(file)) return;
  WriteBytes(file, kLineEnd, 2);
  // Called even when the write-out inside WriteBytes has just failed: the line's bytes that are
  // still waiting go out (or fail) now, and the statement's check reports the first number.
  if (file.flushSlot != nullptr) file.flushSlot(file);
}

void WriteBlanks(TextFile& file, std::int32_t count) {
  std::int32_t free = file.bufferSize - file.bufferPos;
  while (count > free) {
    std::memset(file.buffer + file.bufferPos, ' ', free);
    file.bufferPos += free;
    file.transferSlot(file);
    count -= free;
    free = file.bufferSize - file.bufferPos;
  }
  std::memset(file.buffer + file.bufferPos, ' ', count);
  file.bufferPos += count;
}

void WriteBytes(TextFile& file, const char* bytes, std::int32_t count) {
  std::int32_t free = file.bufferSize - file.bufferPos;
  while (count > free) {
    std::memcpy(file.buffer + file.bufferPos, bytes, free);
    file.bufferPos += free;
    file.transferSlot(file);
    bytes += free;
    count -= free;
    free = file.bufferSize - file.bufferPos;
  }
  std::memcpy(file.buffer + file.bufferPos, bytes, count);
  file.bufferPos += count;
}

ShortText IntegerText(std::int32_t value) {
  // Negated without sign, so that the most negative value has its magnitude too.
  const auto magnitude =
      value < 0 ? 0u - static_cast<std::uint32_t>(value) : static_cast<std::uint32_t>(value);
  const ShortText digits = DecimalDigits(magnitude);
  ShortText text;
  if (value < 0) AppendByte(text, '-');
  for (const char digit : View(digits)) AppendByte(text, digit);
  return text;
}

void WriteOutBuffer(TextFile& file) {
  const std::int32_t written = WriteBlock(file.handle, file.buffer, file.bufferPos);
  if (written != file.bufferPos) IoStatus = RunError::kShortWrite;
  // Bytes that failed to go out are dropped: nothing is retried.
  file.bufferPos = 0;
}

// Writes until every byte is out, a write puts out nothing, or a write fails.
std::int32_t WriteBlock(OsHandle handle, const unsigned char* bytes, std::int32_t count) {
  std::int32_t total = 0;
  for (;;) {
    OsError error = 0;
    const std::int32_t written = WriteToHandle(handle, bytes, count, error);
    if (error != 0) {
      OsErrorCode = error;
      SetIoStatusFromOs();
      break;
    }
    total += written;
    if (written == count || written == 0) break;
    bytes += written;
    count -= written;
  }
  return total;
}
