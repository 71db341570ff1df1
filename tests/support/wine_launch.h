#pragma once
// What only the tests of the Windows build need: a Unix path in the platform's form, and a
// program started with a command line of the test's own, byte for byte.

#include <string>

#include "support/checker_process.h"

// The path in the form a Windows program sees it: drive Z: for the Unix root, backslashes.
std::string WindowsPathOf(const std::string& unixPath);

// Starts the Windows program (a Unix path) through CreateProcessA with exactly this command line,
// its first token included, as a Windows caller would.
CheckerOutcome RunWithCommandLine(const std::string& program, const std::string& commandLine,
                                  const std::string& standardInput = "");

// Starts the Windows program through CreateProcessW with this command line, given in UTF-8, as a
// Unicode caller would: the program's ANSI command line is then the system's conversion of it.
CheckerOutcome RunWithWideCommandLine(const std::string& program, const std::string& commandLine,
                                      const std::string& standardInput = "");
