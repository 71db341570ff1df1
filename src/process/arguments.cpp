#include "process/arguments.h"

#include <cstring>

#include "platform/os_process.h"
#include "platform/run_error_numbers.h"
#include "process/memory_manager.h"
#include "process/run_errors.h"
#include "textio/text_file.h"

ArgumentListRecord ArgumentList = {nullptr, 0, 0};

namespace {
constexpr unsigned char kDoubleQuote = 0x22;
constexpr unsigned char kSingleQuote = 0x27;

// Blank, tab, CR, LF and every other control byte except zero; 127 is an ordinary byte. Inline:
// every byte of the command line is tested.
inline bool IsSeparator(unsigned char byte) {
  return byte >= 1 && byte <= 32;
}

enum class QuoteState { None, Double, Single };

// Scans one token from position by the token rules and leaves position at the byte where the
// scan ended: a separator outside quotes, or the terminating zero. Returns the number of bytes
// the token contributes, and copies them to destination unless it is null.
std::int32_t ScanToken(const unsigned char*& position, char* destination) {
  QuoteState state = QuoteState::None;
  std::int32_t length = 0;
  const unsigned char* p = position;
  while (*p != 0) {
    const unsigned char byte = *p;
    bool contributes = false;
    if (IsSeparator(byte)) {
      if (state == QuoteState::None) break;
      contributes = true;
    } else if (byte == kDoubleQuote || byte == kSingleQuote) {
      const QuoteState own = byte == kDoubleQuote ? QuoteState::Double : QuoteState::Single;
      if (state != QuoteState::None && state != own) {
        contributes = true;  // a quote of one kind inside a run of the other kind
      } else if (p[1] == byte) {
        p += 2;  // a doubled quote is dropped and leaves the state as it is
        continue;
      } else {
        state = state == own ? QuoteState::None : own;
      }
    } else {
      contributes = true;
    }
    if (contributes) {
      if (destination != nullptr) destination[length] = static_cast<char>(byte);
      ++length;
    }
    ++p;
  }
  position = p;
  return length;
}

std::int32_t TableBytes(std::int32_t room) {
  return room * static_cast<std::int32_t>(sizeof(char*));
}

void SetTableRoom(std::int32_t room) {
  ArgumentListRecord& list = ArgumentList;
  if (list.entries == nullptr) {
    list.entries = static_cast<char**>(GetMemory(TableBytes(room)));
  } else {
    list.entries =
        static_cast<char**>(ResizeMemory(list.entries, TableBytes(list.room), TableBytes(room)));
  }
  for (std::int32_t slot = list.room; slot < room; ++slot) list.entries[slot] = nullptr;
  list.room = room;
}

// Looks at no more of the entry than a ShortText could hold, and one byte beyond.
bool FitsShortText(const char* entry) {
  for (std::int32_t length = 0; length <= ShortText::kCapacity; ++length) {
    if (entry[length] == '\0') return true;
  }
  return false;
}

// The table grows in steps of eight, to the next multiple of eight above the entry's index.
void StoreEntry(std::int32_t index, char* entry) {
  if (ArgumentList.room < index + 1) SetTableRoom((index + 8) / 8 * 8);
  ArgumentList.entries[index] = entry;
}
}  // namespace

void SplitCommandLine() {
  const char* commandLine = ProcessCommandLine();
  // The platform may have had to obtain memory for the line itself.
  if (commandLine == nullptr) FailRunHere(RunError::kMemoryExhausted);
  SplitCommandLineFrom(commandLine);
}

void SplitCommandLineFrom(const char* commandLine) {
  // The list starts empty; what an earlier split stored is not freed.
  ArgumentList = {nullptr, 0, 0};
  std::int32_t tokensSeen = 0;

  // Entry 0 is the module path, whatever the first token says. The buffer's last byte is
  // never written, so it always ends the path.
  char modulePath[256] = {};
  ProgramPath(modulePath, 255);
  const auto pathLength = static_cast<std::int32_t>(std::strlen(modulePath));
  char* pathEntry = static_cast<char*>(GetMemory(pathLength + 1));
  std::memcpy(pathEntry, modulePath, static_cast<std::size_t>(pathLength) + 1);
  StoreEntry(0, pathEntry);

  // Every token is scanned twice, once to measure it and once to copy it into a
  // block of exactly its length plus the zero byte. The first token, the program name as typed,
  // is only passed over.
  const auto* p = reinterpret_cast<const unsigned char*>(commandLine);
  while (*p != 0) {
    while (IsSeparator(*p)) ++p;
    if (*p == 0) break;
    const unsigned char* tokenStart = p;
    const std::int32_t length = ScanToken(p, nullptr);
    if (tokensSeen != 0) {
      char* entry = static_cast<char*>(GetMemory(length + 1));
      const unsigned char* copyPosition = tokenStart;
      ScanToken(copyPosition, entry);
      entry[length] = '\0';
      StoreEntry(tokensSeen, entry);
    }
    ++tokensSeen;
  }

  // The entry count, and the table cut down to the entry count plus one.
  ArgumentList.count = tokensSeen;
  SetTableRoom(tokensSeen + 1);
}

std::int32_t ArgumentCount() {
  return ArgumentList.count - 1;
}

ShortText ArgumentText(std::int32_t index) {
  if (index < 0 || index >= ArgumentList.count) return {};
  return MakeShortText(ArgumentList.entries[index]);  // cut to its first 255 bytes
}

ShortText FileNameArgument(std::int32_t index) {
  if (index >= 0 && index < ArgumentList.count && !FitsShortText(ArgumentList.entries[index])) {
    if (IoStatus == 0) IoStatus = RunError::kFileNameTooLong;
    return {};
  }
  return ArgumentText(index);
}
