// The command line, the program's path and the exit over POSIX. A POSIX process receives its
// arguments already split; they are joined back into one command line that the system's own
// splitting gives back unchanged.

#include "platform/os_process.h"

#include <cerrno>
#include <cstddef>
#include <string_view>

#include "platform/os_memory.h"
#include "platform/posix/system_calls.h"

// The C library's view of the auxiliary vector, where the program has a C library; the entry
// routine's record of the kernel's stack where it has none. Each is missing in the other kind of
// program.
extern "C" [[gnu::weak]] unsigned long getauxval(unsigned long type);
extern "C" [[gnu::weak]] const long* ProgramStartStack;

namespace {
// The process's arguments as main recorded them; the line is joined from them when it is first
// asked for, in a buffer of its own or, when it does not fit there, in pages of its own.
struct RecordedCommandLine {
  int argumentCount;
  char** arguments;
  char* line;             // null until joined
  std::size_t pageBytes;  // the size of the pages that hold the line, 0 when it is in the buffer
  char buffer[4096];
};
RecordedCommandLine Recorded = {0, nullptr, nullptr, 0, {}};

constexpr char kDoubleQuote = '"';
constexpr char kSingleQuote = '\'';

// Writes the bytes of the line as far as its room goes, and counts them all.
struct LineWriter {
  char* destination;
  std::size_t room;
  std::size_t length;

  void Append(char byte) {
    if (length < room) destination[length] = byte;
    ++length;
  }
  void Append(std::string_view bytes) {
    for (const char byte : bytes) Append(byte);
  }
};

// Blanks and control bytes separate arguments, and quotes group: an argument without any of
// them stands in the line as it is.
bool NeedsQuoting(std::string_view argument) {
  if (argument.empty()) return true;
  for (const char byte : argument) {
    const auto value = static_cast<unsigned char>(byte);
    if (value <= 32 || byte == kDoubleQuote || byte == kSingleQuote) return true;
  }
  return false;
}

// Appends the argument as one token that the splitting gives back byte for byte. Inside a
// double-quoted run every byte but the double quote stands for itself, and inside a
// single-quoted run the double quote does; so the argument is written as alternating runs, its
// double quotes in single quotes and everything else in double quotes. A run's closing quote is
// always followed by the other kind of quote or by the end of the token, never by its own kind,
// so no pair of quotes is taken for a doubled quote. An empty argument is a pair of double
// quotes, which the splitting drops.
void AppendArgument(LineWriter& line, std::string_view argument) {
  if (!NeedsQuoting(argument)) {
    line.Append(argument);
    return;
  }
  if (argument.empty()) {
    line.Append("\"\"");
    return;
  }
  std::size_t start = 0;
  while (start < argument.size()) {
    const bool quotes = argument[start] == kDoubleQuote;
    std::size_t end = start;
    while (end < argument.size() && (argument[end] == kDoubleQuote) == quotes) ++end;
    const char enclosing = quotes ? kSingleQuote : kDoubleQuote;
    line.Append(enclosing);
    line.Append(argument.substr(start, end - start));
    line.Append(enclosing);
    start = end;
  }
}

// The joined arguments and their terminating zero, as far as the room goes; returns the line's
// whole length with the zero.
std::size_t JoinArguments(char* destination, std::size_t room) {
  LineWriter line = {destination, room, 0};
  for (int i = 0; i < Recorded.argumentCount; ++i) {
    if (i != 0) line.Append(' ');
    AppendArgument(line, Recorded.arguments[i]);
  }
  line.Append('\0');
  return line.length;
}

// The name the program was started by: the kernel's AT_EXECFN entry of the auxiliary vector, as
// the C library gives it where there is one, or as the entry routine of a program without one
// found it after the arguments and the environment.
constexpr unsigned long kExecutableName = 31;  // AT_EXECFN

const char* StartedName() {
  if (getauxval != nullptr) return reinterpret_cast<const char*>(getauxval(kExecutableName));
  if (&ProgramStartStack == nullptr || ProgramStartStack == nullptr) return nullptr;
  const long* entry = ProgramStartStack + 1 + ProgramStartStack[0] + 1;  // past the arguments
  while (*entry != 0) ++entry;                                           // past the environment
  for (++entry; entry[0] != 0; entry += 2) {
    if (static_cast<unsigned long>(entry[0]) == kExecutableName) {
      return reinterpret_cast<const char*>(entry[1]);
    }
  }
  return nullptr;
}

// An absolute path without symbolic links, "." or "..", as the kernel would walk it, in a buffer
// of its own; null when it cannot be walked or does not fit.
constexpr std::size_t kPathBytes = 4096;
constexpr int kLinkLimit = 40;
struct PathWalk {
  char resolved[kPathBytes];  // the components walked so far, each after a slash
  std::size_t length;
  char rest[kPathBytes];  // what is still to walk
  char link[kPathBytes];
};
PathWalk Walk;

bool AppendTo(char* destination, std::size_t& length, std::string_view bytes) {
  if (length + bytes.size() >= kPathBytes) return false;
  for (const char byte : bytes) destination[length++] = byte;
  destination[length] = '\0';
  return true;
}

void DropLastComponent() {
  while (Walk.length > 0 && Walk.resolved[--Walk.length] != '/') {
  }
  Walk.resolved[Walk.length] = '\0';
}

const char* ResolvedPath(const char* name) {
  if (name == nullptr || name[0] == '\0') return nullptr;
  Walk.length = 0;
  Walk.resolved[0] = '\0';
  if (name[0] != '/') {
    if (kernel::ErrorOf(kernel::CurrentDirectory(Walk.resolved, kPathBytes)) != 0) return nullptr;
    while (Walk.resolved[Walk.length] != '\0') ++Walk.length;
    if (Walk.length == 1) Walk.length = 0;  // the root: its components follow its slash
  }
  std::size_t restLength = 0;
  if (!AppendTo(Walk.rest, restLength, name)) return nullptr;
  std::size_t position = 0;
  int links = 0;
  while (true) {
    while (Walk.rest[position] == '/') ++position;
    if (Walk.rest[position] == '\0') break;
    std::size_t end = position;
    while (Walk.rest[end] != '\0' && Walk.rest[end] != '/') ++end;
    const std::string_view component(Walk.rest + position, end - position);
    position = end;
    if (component == ".") continue;
    if (component == "..") {
      DropLastComponent();
      continue;
    }
    if (!AppendTo(Walk.resolved, Walk.length, "/") ||
        !AppendTo(Walk.resolved, Walk.length, component)) {
      return nullptr;
    }
    const long linkLength = kernel::ReadLink(Walk.resolved, Walk.link, kPathBytes - 1);
    if (kernel::ErrorOf(linkLength) == EINVAL) continue;  // not a symbolic link
    if (kernel::ErrorOf(linkLength) != 0 || ++links > kLinkLimit) return nullptr;
    // The link's target takes the component's place, before what is still to walk.
    std::size_t newLength = static_cast<std::size_t>(linkLength);
    Walk.link[newLength] = '\0';
    if (!AppendTo(Walk.link, newLength, "/") ||
        !AppendTo(Walk.link, newLength, std::string_view(Walk.rest + position))) {
      return nullptr;
    }
    for (std::size_t i = 0; i <= newLength; ++i) Walk.rest[i] = Walk.link[i];
    position = 0;
    if (Walk.rest[0] == '/') {
      Walk.length = 0;
      Walk.resolved[0] = '\0';
    } else {
      DropLastComponent();
    }
  }
  if (Walk.length == 0) AppendTo(Walk.resolved, Walk.length, "/");
  return Walk.resolved;
}

void ForgetJoinedLine() {
  if (Recorded.pageBytes != 0) {
    ReleasePages(Recorded.line, Recorded.pageBytes);
  }
  Recorded.line = nullptr;
  Recorded.pageBytes = 0;
}
}  // namespace

void RecordProcessArguments(int argumentCount, char** arguments) {
  ForgetJoinedLine();
  Recorded.argumentCount = argumentCount;
  Recorded.arguments = arguments;
}

const char* ProcessCommandLine() {
  if (Recorded.line != nullptr) return Recorded.line;
  char* line = Recorded.buffer;
  const std::size_t length = JoinArguments(line, sizeof Recorded.buffer);
  // A line too long for the buffer is joined again, into pages of its own.
  if (length > sizeof Recorded.buffer) {
    line = static_cast<char*>(ObtainPages(length));
    if (line == nullptr) return nullptr;
    Recorded.pageBytes = length;
    JoinArguments(line, length);
  }
  Recorded.line = line;
  return line;
}

// The arguments are bytes, and the line holds them as they are.
const std::uint16_t* StartedCommandLine() {
  return nullptr;
}

std::int32_t CommandLineInUnits(const char* /*line*/, std::uint16_t* /*units*/,
                                std::int32_t /*room*/) {
  return -1;
}

std::uint32_t ProgramPath(char* buffer, std::uint32_t size) {
  if (size == 0) return 0;
  // The link names the running binary itself, whatever name it was started by; a longer path is
  // cut to the room left before the terminating zero. Without /proc (a chroot, a container), the
  // name that the program was started by, as the kernel handed it over, resolved as the link
  // would be.
  long length = kernel::ReadLink("/proc/self/exe", buffer, size - 1);
  if (kernel::ErrorOf(length) != 0) {
    const char* resolved = ResolvedPath(StartedName());
    length = 0;
    while (resolved != nullptr && resolved[length] != '\0' && length < size - 1) {
      buffer[length] = resolved[length];
      ++length;
    }
  }
  buffer[length] = '\0';
  return static_cast<std::uint32_t>(length);
}

void LeaveProcess(std::uint32_t exitStatus) {
  kernel::ExitProcessGroup(static_cast<int>(exitStatus));
}
