#pragma once
// The command-line arguments.

#include <cstdint>

#include "textio/short_text.h"

// Entry 0 is the module path, entries 1 and up the command line's tokens after its first.
struct ArgumentListRecord {
  char** entries;
  std::int32_t count;
  std::int32_t room;
};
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

// The argument as the name of a file to open. A name that does not fit a ShortText whole would
// be cut and open another file: it gives the empty text and leaves IoStatus 206 (a file name too
// long), unless an error is already pending.
ShortText FileNameArgument(std::int32_t index);
