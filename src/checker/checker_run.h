#pragma once
// The checker's run: read the task, work out the correct length, read the contestant's answer
// and write the verdict.

#include <string_view>

#include "textio/text_file.h"

// The whole run; it ends the process itself.
[[noreturn]] void RunChecker();

// Binds the file to the name and opens it for reading as the checker opens its files: the empty
// name is standard input, and a device opened by name is refused (run-time error 5). A failure
// is left in IoStatus.
void OpenInputFile(TextFile& file, std::string_view fileName);

// Fills the task input from the named file.
void ReadTaskInput(std::string_view fileName);

// Gives back the handle of a task file whose reading failed, when the failure did not end the
// run; nothing when the file is not open.
void CloseTaskFileAfterFailure();

// Sets Answer from the named file; the empty name is standard input.
void ReadAnswer(std::string_view fileName);
