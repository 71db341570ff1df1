// On Windows the program's command line and its path are the platform's own: GetCommandLineA
// gives the line exactly as the caller wrote it, so there is nothing to record.

#include "platform/command_line.h"

void RecordProcessArguments(int /*argumentCount*/, char** /*arguments*/) {}
