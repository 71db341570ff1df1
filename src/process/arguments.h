#pragma once
// The command-line arguments.

#include <cstdint>
#include <string_view>

#include "textio/short_text.h"

// Entry 0 is the module path, entries 1 and up the command line's tokens after its first.
struct ArgumentListRecord {
  char** entries;
  std::int32_t count;
  std::int32_t room;
  // The first entry that may not be what the process was started with: a character of the
  // started line that the line of bytes could not hold was replaced by a look-alike there, or
  // before it in a way that may have moved the tokens. kEveryArgumentAsStarted when none.
  std::int32_t firstNotAsStarted;
};
inline constexpr std::int32_t kEveryArgumentAsStarted = 0x7FFFFFFF;
extern ArgumentListRecord ArgumentList;

// Splits the process's command line into the argument list.
void SplitCommandLine();

// Splits the given command line into the argument list, exactly as SplitCommandLine splits the
// process's own; entry 0 is still the program's module path.
void SplitCommandLineFrom(const char* commandLine);

// The number of arguments after the program path.
std::int32_t ArgumentCount();

// The argument as a ShortText; index 0 is the program's module path. Empty outside the list.
ShortText ArgumentText(std::int32_t index);

// The argument as the name of a file to open, whole, up to the 4095 bytes of a text file's name;
// the entry itself, which lives as long as the process. A longer name would be cut and open
// another file: it gives the empty name and leaves IoStatus 206 (a file name too long), unless an
// error is already pending. So does a name in which a look-alike stands for a character of the
// started line: the empty name and 123 (an invalid name).
std::string_view FileNameArgument(std::int32_t index);
