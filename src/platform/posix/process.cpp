// The command line, the program's path and the exit over POSIX. A POSIX process receives its
// arguments already split; they are joined back into one command line that the system's own
// splitting gives back unchanged.

#include <unistd.h>

#include <string>
#include <string_view>

#include "platform/os_process.h"

namespace {
// The process's arguments joined into one line, built once when main records them.
std::string JoinedCommandLine;

constexpr char kDoubleQuote = '"';
constexpr char kSingleQuote = '\'';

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
void AppendArgument(std::string& line, std::string_view argument) {
  if (!NeedsQuoting(argument)) {
    line += argument;
    return;
  }
  if (argument.empty()) {
    line += "\"\"";
    return;
  }
  std::size_t start = 0;
  while (start < argument.size()) {
    const bool quotes = argument[start] == kDoubleQuote;
    std::size_t end = start;
    while (end < argument.size() && (argument[end] == kDoubleQuote) == quotes) ++end;
    const char enclosing = quotes ? kSingleQuote : kDoubleQuote;
    line += enclosing;
    line += argument.substr(start, end - start);
    line += enclosing;
    start = end;
  }
}
}  // namespace

void RecordProcessArguments(int argumentCount, char** arguments) {
  JoinedCommandLine.clear();
  for (int i = 0; i < argumentCount; ++i) {
    if (i != 0) JoinedCommandLine += ' ';
    AppendArgument(JoinedCommandLine, arguments[i]);
  }
}

const char* ProcessCommandLine() {
  return JoinedCommandLine.c_str();
}

std::uint32_t ProgramPath(char* buffer, std::uint32_t size) {
  if (size == 0) return 0;
  // The link names the running binary itself, whatever name it was started by; a longer path is
  // cut to the room left before the terminating zero.
  const ssize_t length = readlink("/proc/self/exe", buffer, size - 1);
  if (length < 0) {
    buffer[0] = '\0';
    return 0;
  }
  buffer[length] = '\0';
  return static_cast<std::uint32_t>(length);
}

void LeaveProcess(std::uint32_t exitStatus) {
  _exit(static_cast<int>(exitStatus));
}
