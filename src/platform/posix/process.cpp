// The command line, the program's path and the exit over POSIX. A POSIX process receives its
// arguments already split; they are joined back into one command line that the system's own
// splitting gives back unchanged.

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "platform/os_process.h"

namespace {
// The arguments as main recorded them, and the line joined from them when it is first asked for.
// The line is obtained without anything that could throw: the run has not yet set up its own
// failure handling for memory, and a line that cannot be had is reported as memory lacking.
int RecordedCount = 0;
char** RecordedArguments = nullptr;
char* JoinedLine = nullptr;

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

// Puts bytes at the end of the line, or only counts them when there is no line yet: the line is
// measured first and then written into a block of exactly its length.
struct LineWriter {
  char* line;
  std::size_t length;

  void Append(std::string_view bytes) {
    if (line != nullptr) std::memcpy(line + length, bytes.data(), bytes.size());
    length += bytes.size();
  }
  void Append(char byte) { Append(std::string_view(&byte, 1)); }
};

// Appends the argument as one token that the splitting gives back byte for byte. Inside a
// double-quoted run every byte but the double quote stands for itself, and inside a
// single-quoted run the double quote does; so the argument is written as alternating runs, its
// double quotes in single quotes and everything else in double quotes. A run's closing quote is
// always followed by the other kind of quote or by the end of the token, never by its own kind,
// so no pair of quotes is taken for a doubled quote. An empty argument is a pair of double
// quotes, which the splitting drops.
void AppendArgument(LineWriter& writer, std::string_view argument) {
  if (!NeedsQuoting(argument)) {
    writer.Append(argument);
    return;
  }
  if (argument.empty()) {
    writer.Append("\"\"");
    return;
  }
  std::size_t start = 0;
  while (start < argument.size()) {
    const bool quotes = argument[start] == kDoubleQuote;
    std::size_t end = start;
    while (end < argument.size() && (argument[end] == kDoubleQuote) == quotes) ++end;
    const char enclosing = quotes ? kSingleQuote : kDoubleQuote;
    writer.Append(enclosing);
    writer.Append(argument.substr(start, end - start));
    writer.Append(enclosing);
    start = end;
  }
}

void JoinArguments(LineWriter& writer) {
  for (int i = 0; i < RecordedCount; ++i) {
    if (i != 0) writer.Append(' ');
    AppendArgument(writer, RecordedArguments[i]);
  }
}
}  // namespace

void RecordProcessArguments(int argumentCount, char** arguments) {
  std::free(JoinedLine);
  JoinedLine = nullptr;
  RecordedCount = argumentCount;
  RecordedArguments = arguments;
}

const char* ProcessCommandLine() {
  if (JoinedLine != nullptr) return JoinedLine;
  LineWriter measure{nullptr, 0};
  JoinArguments(measure);
  LineWriter writer{static_cast<char*>(std::malloc(measure.length + 1)), 0};
  if (writer.line == nullptr) return nullptr;
  JoinArguments(writer);
  writer.line[writer.length] = '\0';
  JoinedLine = writer.line;
  return JoinedLine;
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
