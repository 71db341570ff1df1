// The routines that the compiler calls by themselves, for copies, fills and comparisons of
// memory and for the length of a string, in a program linked without the C library. This file is
// built so that the compiler does not turn these loops back into calls of the routines themselves.

#include <cstddef>
#include <cstdint>

namespace {
// Whole words are moved where both addresses allow it; the records that are filled and copied
// (text files, short texts) are a few hundred bytes each.
using Word = std::uint64_t;
using AliasedWord [[gnu::may_alias]] = Word;

bool BothAligned(const void* first, const void* second) {
  return ((reinterpret_cast<std::uintptr_t>(first) | reinterpret_cast<std::uintptr_t>(second)) &
          (sizeof(Word) - 1)) == 0;
}

void CopyForwards(unsigned char* to, const unsigned char* from, std::size_t count) {
  std::size_t i = 0;
  if (BothAligned(to, from)) {
    for (; i + sizeof(Word) <= count; i += sizeof(Word)) {
      *reinterpret_cast<AliasedWord*>(to + i) = *reinterpret_cast<const AliasedWord*>(from + i);
    }
  }
  for (; i < count; ++i) to[i] = from[i];
}
}  // namespace

extern "C" {

void* memcpy(void* destination, const void* source, std::size_t count) {
  CopyForwards(static_cast<unsigned char*>(destination),
               static_cast<const unsigned char*>(source), count);
  return destination;
}

// The regions may overlap: a copy towards lower addresses goes forwards, one towards higher
// addresses backwards.
void* memmove(void* destination, const void* source, std::size_t count) {
  auto* to = static_cast<unsigned char*>(destination);
  const auto* from = static_cast<const unsigned char*>(source);
  if (to < from) {
    CopyForwards(to, from, count);
  } else {
    for (std::size_t i = count; i > 0; --i) to[i - 1] = from[i - 1];
  }
  return destination;
}

void* memset(void* destination, int value, std::size_t count) {
  auto* to = static_cast<unsigned char*>(destination);
  const auto byte = static_cast<unsigned char>(value);
  std::size_t i = 0;
  for (; i < count && (reinterpret_cast<std::uintptr_t>(to + i) & (sizeof(Word) - 1)) != 0; ++i) {
    to[i] = byte;
  }
  const Word pattern = byte * (~Word{0} / 0xFF);  // the byte in every byte of the word
  for (; i + sizeof(Word) <= count; i += sizeof(Word)) {
    *reinterpret_cast<AliasedWord*>(to + i) = pattern;
  }
  for (; i < count; ++i) to[i] = byte;
  return destination;
}

int memcmp(const void* first, const void* second, std::size_t count) {
  const auto* a = static_cast<const unsigned char*>(first);
  const auto* b = static_cast<const unsigned char*>(second);
  for (std::size_t i = 0; i < count; ++i) {
    if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
  }
  return 0;
}

// Up to the first aligned word a byte at a time, then a word at a time: an aligned word never
// reaches into the next page, so the bytes read past the end of the text are always there.
std::size_t strlen(const char* text) {
  const char* at = text;
  for (; (reinterpret_cast<std::uintptr_t>(at) & (sizeof(Word) - 1)) != 0; ++at) {
    if (*at == '\0') return static_cast<std::size_t>(at - text);
  }
  constexpr Word kOnes = ~Word{0} / 0xFF;
  constexpr Word kHighBits = kOnes << 7;
  for (;; at += sizeof(Word)) {
    const Word word = *reinterpret_cast<const AliasedWord*>(at);
    if (((word - kOnes) & ~word & kHighBits) != 0) break;  // the word holds a zero byte
  }
  while (*at != '\0') ++at;
  return static_cast<std::size_t>(at - text);
}
}
