// Reading numbers and line ends from the buffer of an input TextFile. ReadReal knows nothing of
// lines; SkipLineEnd is what ties the reading to them.

#include "textio/text_reading.h"

#include <cstdint>
#include <cstring>

#include "platform/run_error_numbers.h"
#include "textio/parse_real.h"
#include "textio/text_file.h"

namespace {

inline constexpr char kTab = 0x09;
inline constexpr char kLineFeed = 0x0A;
inline constexpr char kCarriageReturn = 0x0D;
inline constexpr char kSpace = 0x20;

// Form feed, vertical tab, NUL and 0x1A are not blanks: they belong to a number's text. Inline,
// so that the skips test each byte of the buffer without a call.
inline bool IsBlank(unsigned char byte) {
  return byte == kTab || byte == kLineFeed || byte == kCarriageReturn || byte == kSpace;
}

// Whether any byte of the word is LF or CR: a byte of the word that equals one of them leaves a
// zero byte after the exclusive or, and (x − 0x01…01) & ~x & 0x80…80 is nonzero exactly when x
// has a zero byte.
inline bool HoldsLineEndByte(std::uint64_t word) {
  constexpr std::uint64_t kOnes = 0x0101010101010101u;
  constexpr std::uint64_t kHighBits = 0x8080808080808080u;
  const std::uint64_t lineFeeds = word ^ (kOnes * kLineFeed);
  const std::uint64_t carriageReturns = word ^ (kOnes * kCarriageReturn);
  return (((lineFeeds - kOnes) & ~lineFeeds) | ((carriageReturns - kOnes) & ~carriageReturns)) &
         kHighBits;
}

// The position of the first LF or CR from position on, or end when there is none. The bytes are
// looked at eight at a time until a word holds one of them.
std::int32_t FindLineEndByte(const unsigned char* buffer, std::int32_t position, std::int32_t end) {
  for (; position + 8 <= end; position += 8) {
    std::uint64_t word;
    std::memcpy(&word, buffer + position, sizeof word);
    if (HoldsLineEndByte(word)) break;
  }
  while (position < end && buffer[position] != kLineFeed && buffer[position] != kCarriageReturn) {
    ++position;
  }
  return position;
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
  for (;;) {
    // The blanks in the buffer are passed over in one scan; a buffer that they use up is refilled.
    std::int32_t position = file.bufferPos;
    while (position < file.bufferEnd && IsBlank(file.buffer[position])) ++position;
    file.bufferPos = position;
    if (!BufferUsedUp(file)) return true;  // a byte that is not a blank
    file.transferSlot(file);
    // The refill found the end of the file: blanks were consumed, so this is not "at the end".
    if (BufferUsedUp(file)) return true;
  }
}

bool ReadToken(TextFile& file, NumberText& token) {
  // The blank that ends the token stays in the buffer.
  while (token.length < NumberText::kCapacity && NextChar(file, token)) {
    if (BufferUsedUp(file) || IsBlank(file.buffer[file.bufferPos])) return true;
  }
  return BufferUsedUp(file) || IsBlank(file.buffer[file.bufferPos]);
}

ExtendedReal ReadReal(TextFile& file) {
  // Nothing is read while a number is pending or from a file not open for input.
  const ExtendedReal nothing = ExtendedReal(0);
  if (IoStatus != 0) return nothing;
  if (!OpenForInput(file)) return nothing;
  // A used-up buffer is refilled first.
  if (BufferUsedUp(file)) file.transferSlot(file);
  // A file that holds nothing but blanks and line ends up to its end holds no number, just as a
  // file that had already ended: a line end alone is no answer 0. A read that failed while the
  // blanks were passed keeps its own error.
  NumberText token;
  if (SkipBlanks(file)) {
    if (BufferUsedUp(file)) {
      if (IoStatus == 0) IoStatus = RunError::kMalformedNumber;
      return nothing;
    }
    if (!ReadToken(file, token)) {
      // The whole text cannot be read; the rest of it stays unread.
      IoStatus = RunError::kMalformedNumber;
      return nothing;
    }
  }
  // A malformed number replaces a read error of this same call, but not when the
  // text was a number's beginning that the failed read cut short ("1e", "-", nothing at all):
  // the bytes that never came might have made it a number, so the read's own error stands.
  std::int32_t errorPosition = 0;
  const ExtendedReal value = ParseReal(View(token), errorPosition);
  const bool cutShortByTheRead = IoStatus != 0 && errorPosition > token.length;
  if (errorPosition != 0 && !cutShortByTheRead) IoStatus = RunError::kMalformedNumber;
  return value;
}

void SkipLineEnd(TextFile& file) {
  // Nothing while a number is pending, nothing from a file not open for input, and
  // nothing at the end of the file.
  if (IoStatus != 0) return;
  if (!OpenForInput(file)) return;
  if (!RefillOrEnd(file)) return;
  for (;;) {
    // The bytes up to the line end, over the whole buffer in one scan: the bytes before the first
    // LF or CR are consumed, and a buffer that they use up is refilled.
    const std::int32_t position = FindLineEndByte(file.buffer, file.bufferPos, file.bufferEnd);
    if (position == file.bufferEnd) {
      file.bufferPos = position;
      if (!RefillOrEnd(file)) return;
      continue;
    }
    const unsigned char byte = file.buffer[position];
    file.bufferPos = position + 1;
    // A LF ends the line.
    if (byte == kLineFeed) return;
    // The byte was a CR, which ends the line too, together with a LF right after
    // it; the CR may be the last byte of one block and its LF the first of the next.
    if (!RefillOrEnd(file)) return;
    if (file.buffer[file.bufferPos] == kLineFeed) ++file.bufferPos;
    return;
  }
}
