// Reading numbers and line ends from the buffer of an input TextFile. ReadReal knows nothing of
// lines; SkipLineEnd is what ties the reading to them.

#include "textio/text_reading.h"

#include "textio/parse_real.h"
#include "textio/text_file.h"

namespace {

inline constexpr char kTab = 0x09;
inline constexpr char kLineFeed = 0x0A;
inline constexpr char kCarriageReturn = 0x0D;
inline constexpr char kSpace = 0x20;

// Form feed, vertical tab, NUL and 0x1A are not blanks: they belong to a number's text.
bool IsBlank(unsigned char byte) {
  return byte == kTab || byte == kLineFeed || byte == kCarriageReturn || byte == kSpace;
}

bool BufferUsedUp(const TextFile& file) {
  return file.bufferPos >= file.bufferEnd;
}

// 103 for a file that is not open, 104 for one open for output.
bool OpenForInput(const TextFile& file) {
  if (file.mode == ModeInput) return true;
  IoStatus = file.mode == ModeOutput ? 104 : 103;
  return false;
}

// Refills a used-up buffer; false when the file has ended, after its flush slot (if any) ran.
bool RefillOrEnd(TextFile& file) {
  if (!BufferUsedUp(file)) return true;
  file.transferSlot(file);
  if (!BufferUsedUp(file)) return true;
  if (file.flushSlot != nullptr) file.flushSlot(file);
  return false;
}

// Passes the byte at the buffer position and refills a buffer that this used up (at the end of
// the file the refill leaves it empty).
void ConsumeByte(TextFile& file) {
  ++file.bufferPos;
  if (BufferUsedUp(file)) file.transferSlot(file);
}

}  // namespace

bool NextChar(TextFile& file, NumberText& text) {
  if (BufferUsedUp(file)) return false;
  text.bytes[text.length++] = static_cast<char>(file.buffer[file.bufferPos]);
  ConsumeByte(file);
  return true;
}

bool SkipBlanks(TextFile& file) {
  if (BufferUsedUp(file)) return false;
  while (IsBlank(file.buffer[file.bufferPos])) {
    ConsumeByte(file);
    // The refill found the end of the file: blanks were consumed, so this is not "at the end".
    if (BufferUsedUp(file)) return true;
  }
  return true;
}

bool ReadToken(TextFile& file, NumberText& token) {
  // The blank that ends the token stays in the buffer.
  while (token.length < NumberText::kCapacity && NextChar(file, token)) {
    if (BufferUsedUp(file) || IsBlank(file.buffer[file.bufferPos])) return true;
  }
  return BufferUsedUp(file) || IsBlank(file.buffer[file.bufferPos]);
}

ExtendedReal ReadReal(TextFile& file) {
  // Steps 1 to 3: nothing is read while a number is pending or from a file not open for input.
  const ExtendedReal nothing = ExtendedReal(0);
  if (IoStatus != 0) return nothing;
  if (!OpenForInput(file)) return nothing;
  // Step 4: a used-up buffer is refilled first.
  if (BufferUsedUp(file)) file.transferSlot(file);
  // Steps 5 and 6: only blanks before the end of the file read as 0 without an error, but a file
  // that had already ended leaves the token empty, which the conversion refuses.
  NumberText token;
  if (SkipBlanks(file)) {
    if (BufferUsedUp(file)) return nothing;
    if (!ReadToken(file, token)) {
      IoStatus = 106;  // the whole text cannot be read; the rest of it stays unread
      return nothing;
    }
  }
  // Steps 7 and 8: a malformed number replaces a read error of this same call, but a read that
  // failed before the number's first byte keeps its own error: no text was there to judge.
  std::int32_t errorPosition = 0;
  const ExtendedReal value = ParseReal(View(token), errorPosition);
  const bool readFailedFirst = token.length == 0 && IoStatus != 0;
  if (errorPosition != 0 && !readFailedFirst) IoStatus = 106;
  return value;
}

void SkipLineEnd(TextFile& file) {
  // Steps 1 to 3: nothing while a number is pending, nothing from a file not open for input, and
  // nothing at the end of the file.
  if (IoStatus != 0) return;
  if (!OpenForInput(file)) return;
  if (!RefillOrEnd(file)) return;
  for (;;) {
    // Step 4: the next byte of the line.
    const unsigned char byte = file.buffer[file.bufferPos];
    ++file.bufferPos;
    // Step 5: a LF ends the line.
    if (byte == kLineFeed) return;
    // Step 6: a CR may be the last byte of one block and its LF the first of the next.
    if (!RefillOrEnd(file)) return;
    // Step 7: a CR ends the line too, together with a LF right after it.
    if (byte == kCarriageReturn) {
      if (file.buffer[file.bufferPos] == kLineFeed) ++file.bufferPos;
      return;
    }
  }
}
