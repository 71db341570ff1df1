#include "process/arguments.h"

#include <cstring>

#include "platform/os_process.h"
#include "platform/run_error_numbers.h"
#include "process/memory_manager.h"
#include "process/run_errors.h"
#include "textio/text_file.h"

ArgumentListRecord ArgumentList = {nullptr, 0, 0, kEveryArgumentAsStarted};

namespace {
constexpr unsigned char kDoubleQuote = 0x22;
constexpr unsigned char kSingleQuote = 0x27;

// Blank, tab, CR, LF and every other control character except zero; 127 is an ordinary byte.
// Inline: every byte of the command line is tested.
template <typename Unit>
inline bool IsSeparator(Unit unit) {
  return unit >= 1 && unit <= 32;
}

enum class QuoteState { None, Double, Single };

// One token scanned by the token rules, a contributing unit at a time: over the bytes of the
// command line, or over the 16-bit characters of the line the process was started with, whose
// separators and quotes are the same numbers.
template <typename Unit>
class TokenScan {
 public:
  explicit TokenScan(const Unit* position) : p_(position) {}

  // The next unit that the token contributes; false at its end, a separator outside quotes or
  // the terminating zero, where the position then stays.
  bool Next(Unit& unit) {
    while (*p_ != 0) {
      const Unit current = *p_;
      if (current == kDoubleQuote || current == kSingleQuote) {
        const QuoteState own = current == kDoubleQuote ? QuoteState::Double : QuoteState::Single;
        if (state_ == QuoteState::None || state_ == own) {
          if (p_[1] == current) {
            p_ += 2;  // a doubled quote is dropped and leaves the state as it is
          } else {
            state_ = state_ == own ? QuoteState::None : own;
            ++p_;
          }
          continue;
        }
        // A quote of one kind inside a run of the other kind contributes.
      } else if (IsSeparator(current) && state_ == QuoteState::None) {
        return false;
      }
      unit = current;
      ++p_;
      return true;
    }
    return false;
  }

  const Unit* position() const { return p_; }

 private:
  const Unit* p_;
  QuoteState state_ = QuoteState::None;
};

// Scans one token from position by the token rules and leaves position at the byte where the
// scan ended. Returns the number of bytes the token contributes, and copies them to destination
// unless it is null.
std::int32_t ScanToken(const unsigned char*& position, char* destination) {
  TokenScan<unsigned char> scan(position);
  std::int32_t length = 0;
  unsigned char byte;
  while (scan.Next(byte)) {
    if (destination != nullptr) destination[length] = static_cast<char>(byte);
    ++length;
  }
  position = scan.position();
  return length;
}

template <typename Unit>
const Unit* SkipSeparators(const Unit* position) {
  while (IsSeparator(*position)) ++position;
  return position;
}

// The index of the first argument that the line of bytes, converted back, does not give as the
// started line has it; the entry count when every one is the same. Both lines are split by the
// same rules and their tokens compared in turn. The first token is the program's name as typed,
// no argument. Once the two lines split into different numbers of tokens, no argument can be
// trusted to be the one the caller meant.
std::int32_t FirstArgumentNotAsStarted(const std::uint16_t* started,
                                       const std::uint16_t* convertedBack) {
  for (std::int32_t index = 0;; ++index) {
    started = SkipSeparators(started);
    convertedBack = SkipSeparators(convertedBack);
    if (*started == 0 || *convertedBack == 0) {
      return *started == 0 && *convertedBack == 0 ? ArgumentList.count : 1;
    }
    // A scan that has ended stays at its end, so the longer token is scanned to its end too.
    TokenScan<std::uint16_t> own(started), converted(convertedBack);
    bool same = true;
    for (;;) {
      std::uint16_t ownUnit = 0, convertedUnit = 0;
      const bool ownGoesOn = own.Next(ownUnit);
      const bool convertedGoesOn = converted.Next(convertedUnit);
      if (ownGoesOn != convertedGoesOn || ownUnit != convertedUnit) same = false;
      if (!ownGoesOn && !convertedGoesOn) break;
    }
    if (!same && index != 0) return index;
    started = own.position();
    convertedBack = converted.position();
  }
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

// The entry's length when it fits a text file's name; looks at no more of the entry than that
// and one byte beyond. -1 when it does not fit.
std::int32_t FileNameLength(const char* entry) {
  for (std::int32_t length = 0; length <= TextFile::kNameCapacity; ++length) {
    if (entry[length] == '\0') return length;
  }
  return -1;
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

  // Where the line of bytes is a conversion of the line the process was started with, each byte
  // gives at most one 16-bit character back. The block stays, as every block of the manager does.
  const std::uint16_t* started = StartedCommandLine();
  if (started == nullptr) return;
  const auto room = static_cast<std::int32_t>(std::strlen(commandLine)) + 1;
  auto* convertedBack =
      static_cast<std::uint16_t*>(GetMemory(room * static_cast<std::int32_t>(sizeof *started)));
  ArgumentList.firstNotAsStarted = CommandLineInUnits(commandLine, convertedBack, room) < 0
                                       ? 1
                                       : FirstArgumentNotAsStarted(started, convertedBack);
}

void SplitCommandLineFrom(const char* commandLine) {
  // The list starts empty; what an earlier split stored is not freed.
  ArgumentList = {nullptr, 0, 0, kEveryArgumentAsStarted};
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

std::string_view FileNameArgument(std::int32_t index) {
  if (index < 0 || index >= ArgumentList.count) return {};
  const char* entry = ArgumentList.entries[index];
  const std::int32_t length = FileNameLength(entry);
  std::uint16_t refusal = 0;
  if (index >= ArgumentList.firstNotAsStarted) {
    refusal = RunError::kInvalidName;
  } else if (length < 0) {
    refusal = RunError::kFileNameTooLong;
  }
  if (refusal != 0) {
    if (IoStatus == 0) IoStatus = refusal;
    return {};
  }
  return {entry, static_cast<std::size_t>(length)};
}
