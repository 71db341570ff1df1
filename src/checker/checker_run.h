#pragma once
// The checker's run: read the task, work out the correct length, read the contestant's answer
// and write the verdict.

#include <string_view>

#include "textio/short_text.h"

// The whole run; it ends the process itself.
[[noreturn]] void RunChecker();

// Fills the task input from the named file.
void ReadTaskInput(std::string_view fileName);

// Sets Answer from the named file; the empty name is standard input.
void ReadAnswer(std::string_view fileName);
