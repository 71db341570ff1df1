// The number reader on arbitrary file bytes. A run of line statements (up to three ReadReal calls
// and a SkipLineEnd each, IoStatus checked and cleared after each, as the checker's run checks it)
// goes over a TextFile that holds the bytes, and the reader model goes over the same bytes:
// they must consume the same bytes and give the same errors. ParseReal is also held against the
// number syntax on the bytes themselves.
//
// Input: 11 bytes of set-up, then the file's bytes.
//   0      bit 0: the file is a real descriptor refilled by RefillBuffer; otherwise the refills
//          deliver blocks of the sizes below, like a pipe
//   1..4   the block sizes, each 1 + the byte, used in turn
//   5      the refill that fails (0: none), 6 the operating-system code it fails with
//   7..10  the statements: two bits each give the number of reads before the SkipLineEnd

#include <sanitizer/asan_interface.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "fpu_trap.h"
#include "fuzz_check.h"
#include "number_syntax.h"
#include "reader_model.h"
#include "textio/text_file_handles.h"
#include "textio/parse_real.h"
#include "textio/short_text.h"
#include "textio/text_file.h"
#include "textio/text_file_slots.h"
#include "textio/text_reading.h"

namespace {

constexpr std::size_t kSetUpBytes = 11;
constexpr std::uint16_t kMalformedNumber = 106;
// Access denied, no such handle, device not ready, read fault, general failure, lock violation.
constexpr std::uint16_t kReadErrors[] = {5, 6, 152, 161, 162, 33};

struct Source {
  std::string_view bytes;
  bool realDescriptor;
  std::int32_t blockSizes[4];
  int refills;
  int failingRefill;
  std::uint16_t failingCode;
  std::size_t delivered;       // bytes handed to the buffer so far
  std::uint16_t failedStatus;  // what the failing refill left in IoStatus; 0 before it
};
Source TheSource;

// Only the bytes that the refill delivered may be read: the rest of the buffer is poisoned, so
// that a look past bufferEnd is reported like a look past the record.
void PoisonBeyondEnd(TextFile& file) {
  ASAN_UNPOISON_MEMORY_REGION(file.bufferStorage, TextFile::kBufferSize);
  ASAN_POISON_MEMORY_REGION(file.bufferStorage + file.bufferEnd,
                            TextFile::kBufferSize - file.bufferEnd);
}

void RefillFromSource(TextFile& file) {
  Source& source = TheSource;
  ASAN_UNPOISON_MEMORY_REGION(file.bufferStorage, TextFile::kBufferSize);
  ++source.refills;
  if (source.refills == source.failingRefill) {
    OsErrorCode = static_cast<std::int32_t>(source.failingCode);
    SetIoStatusFromOs();
    source.failedStatus = IoStatus;
    file.bufferPos = file.bufferEnd = 0;
  } else if (source.realDescriptor) {
    RefillBuffer(file);
  } else {
    const std::size_t left = source.bytes.size() - source.delivered;
    std::size_t block = static_cast<std::size_t>(source.blockSizes[source.refills % 4]);
    if (block > left) block = left;
    if (block > static_cast<std::size_t>(file.bufferSize)) block = file.bufferSize;
    std::memcpy(file.buffer, source.bytes.data() + source.delivered, block);
    file.bufferPos = 0;
    file.bufferEnd = static_cast<std::int32_t>(block);
  }
  FUZZ_CHECK(file.bufferEnd >= 0 && file.bufferEnd <= file.bufferSize);
  source.delivered += static_cast<std::size_t>(file.bufferEnd);
  PoisonBeyondEnd(file);
}

bool IsSignedDigits(std::string_view token, std::size_t maxDigits) {
  if (!token.empty() && (token[0] == '+' || token[0] == '-')) token.remove_prefix(1);
  if (token.empty() || token.size() > maxDigits) return false;
  for (const char byte : token) {
    if (byte < '0' || byte > '9') return false;
  }
  return true;
}

// The exact value of an integer of at most 19 digits, which the 64-bit significand holds.
ExtendedReal ExactInteger(std::string_view token) {
  const bool negative = token[0] == '-';
  if (token[0] == '+' || token[0] == '-') token.remove_prefix(1);
  std::uint64_t magnitude = 0;
  for (const char digit : token) magnitude = magnitude * 10 + static_cast<unsigned>(digit - '0');
  const ExtendedReal value = ExtendedReal(magnitude);
  return negative ? -value : value;
}

bool IsPositiveZero(ExtendedReal value) {
  const ExtendedBits bits = BitsOf(value);
  return bits.signAndExponent == 0 && bits.significand == 0;
}

bool IsNegative(ExtendedReal value) {
  return (BitsOf(value).signAndExponent & 0x8000) != 0;
}

// What an accepted text's value must show without converting it again: the sign, and the exact
// value of a plain integer.
void CheckAcceptedValue(std::string_view text, ExtendedReal value) {
  while (!text.empty() && (text[0] == ' ' || text[0] == '\t')) text.remove_prefix(1);
  FUZZ_CHECK(IsNegative(value) == (text[0] == '-'));
  if (IsSignedDigits(text, 19)) FUZZ_CHECK(value == ExactInteger(text));
}

// A trap must come exactly when the exponent's power of ten leaves the extended range.
void CheckTrap(bool trapped, const SyntaxMatch& match) {
  const OverflowTrap expected = ExpectedOverflowTrap(match);
  if (trapped) FUZZ_CHECK(expected != OverflowTrap::kNever);
  if (!trapped) FUZZ_CHECK(expected != OverflowTrap::kAlways);
}

// ParseReal on the first 4096 bytes, blanks and all.
void CheckParseReal(std::string_view bytes) {
  const std::string_view text = bytes.substr(0, NumberText::kCapacity);
  const SyntaxMatch match = MatchNumberSyntax(text);
  std::int32_t errorPosition = -1;
  ExtendedReal value = 0;
  IoStatus = 0;
  const bool trapped =
      !fuzz_support::RunsWithoutTrap([&] { value = ParseReal(text, errorPosition); });
  CheckTrap(trapped, match);
  if (trapped) return;
  FUZZ_CHECK(IoStatus == 0);
  if (match.accepted) {
    FUZZ_CHECK(errorPosition == 0);
    CheckAcceptedValue(text, value);
  } else {
    FUZZ_CHECK(errorPosition == static_cast<std::int32_t>(match.viablePrefix) + 1);
    FUZZ_CHECK(IsPositiveZero(value));
  }
}

std::size_t Consumed(const TextFile& file) {
  return TheSource.delivered - static_cast<std::size_t>(file.bufferEnd - file.bufferPos);
}

void CheckBounds(const TextFile& file) {
  FUZZ_CHECK(file.bufferPos >= 0 && file.bufferPos <= file.bufferEnd);
  FUZZ_CHECK(file.bufferEnd <= file.bufferSize && file.bufferSize == TextFile::kBufferSize);
  FUZZ_CHECK(file.buffer == file.bufferStorage && file.mode == ModeInput);
}

// IoStatus holds nothing but the reader's own numbers.
void CheckStatusIsTheReaders() {
  FUZZ_CHECK(IoStatus == 0 || IoStatus == kMalformedNumber ||
             (TheSource.failedStatus != 0 && IoStatus == TheSource.failedStatus));
}

class Run {
 public:
  Run(TextFile& file, std::string_view bytes) : file_(file), model_(bytes) {}

  // False when the run ends here, as a trapped overflow ends the checker's run.
  bool Read() {
    const std::int32_t pos = file_.bufferPos, end = file_.bufferEnd;
    const bool pending = IoStatus != 0;
    ExtendedReal value = 0;
    const bool trapped = !fuzz_support::RunsWithoutTrap([&] { value = ReadReal(file_); });
    CheckBounds(file_);
    if (InSync()) {
      const ModelRead read = model_.ReadReal();
      CheckTrap(trapped, read.match);
      if (trapped) return false;
      FUZZ_CHECK(IoStatus == model_.status());
      FUZZ_CHECK(Consumed(file_) == model_.position());
      if (read.status == 0 && !read.skipped)
        CheckAcceptedValue(read.token, value);
    }
    if (trapped) return false;
    CheckStatusIsTheReaders();
    if (pending) FUZZ_CHECK(file_.bufferPos == pos && file_.bufferEnd == end);
    if (pending || IoStatus == kMalformedNumber) FUZZ_CHECK(IsPositiveZero(value));
    return true;
  }

  void SkipLine() {
    const std::int32_t pos = file_.bufferPos, end = file_.bufferEnd;
    const std::uint16_t before = IoStatus;
    SkipLineEnd(file_);
    CheckBounds(file_);
    if (InSync()) {
      model_.SkipLineEnd();
      FUZZ_CHECK(IoStatus == model_.status());
      FUZZ_CHECK(Consumed(file_) == model_.position());
    }
    CheckStatusIsTheReaders();
    if (before != 0)
      FUZZ_CHECK(IoStatus == before && file_.bufferPos == pos && file_.bufferEnd == end);
  }

  // The check at the end of a statement takes the pending number.
  void EndStatement() {
    IoStatus = 0;
    model_.ClearStatus();
  }

  // Once a refill has failed, the file and the model no longer see the same bytes.
  bool InSync() const { return TheSource.failedStatus == 0; }
  bool AtEnd() const {
    return InSync() ? model_.atEnd()
                    : TheSource.delivered == TheSource.bytes.size() &&
                          file_.bufferPos >= file_.bufferEnd;
  }

 private:
  TextFile& file_;
  ReaderModel model_;
};

int OpenDescriptorOver(std::string_view bytes) {
  const int descriptor = memfd_create("read_real_fuzzer", 0);
  FUZZ_CHECK(descriptor >= 0);
  FUZZ_CHECK(write(descriptor, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()));
  FUZZ_CHECK(lseek(descriptor, 0, SEEK_SET) == 0);
  return descriptor;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kSetUpBytes) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data) + kSetUpBytes,
                               size - kSetUpBytes);
  CheckParseReal(bytes);

  Source& source = TheSource;
  source = {};
  source.bytes = bytes;
  source.realDescriptor = (data[0] & 1) != 0;
  for (int i = 0; i < 4; ++i) source.blockSizes[i] = 1 + data[1 + i];
  source.failingRefill = data[5];
  source.failingCode = kReadErrors[data[6] % std::size(kReadErrors)];
  std::uint32_t statements;
  std::memcpy(&statements, data + 7, sizeof statements);

  // On the heap, so that a look past the record's buffer is reported.
  auto* file = new TextFile;
  AssignText(*file, {});
  file->mode = ModeInput;
  file->transferSlot = RefillFromSource;
  file->handle = source.realDescriptor ? OpenDescriptorOver(bytes) : kNoHandle;
  PoisonBeyondEnd(*file);
  IoStatus = 0;
  OsErrorCode = 0;

  Run run(*file, bytes);
  const std::size_t limit = bytes.size() + 4;
  bool goesOn = true;
  for (std::size_t statement = 0; goesOn && statement < limit; ++statement) {
    const bool wasAtEnd = run.AtEnd();
    const unsigned reads = (statements >> (2 * (statement % 16))) & 3;
    for (unsigned i = 0; goesOn && i < reads; ++i) goesOn = run.Read();
    if (goesOn) run.SkipLine();
    run.EndStatement();
    if (wasAtEnd && statement >= 16) break;
  }

  if (source.realDescriptor) close(file->handle);
  ASAN_UNPOISON_MEMORY_REGION(file->bufferStorage, TextFile::kBufferSize);
  delete file;
  IoStatus = 0;
  return 0;
}
