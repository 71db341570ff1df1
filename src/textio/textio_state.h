#pragma once
// The process-wide state of the text files.

#include <cstdint>

#include "platform/os_files.h"
#include "textio/text_file.h"

// The pending I/O error number, 0 when none. Every opening, reading, writing and closing
// operation does nothing while it is nonzero.
extern std::uint16_t IoStatus;

// The error number that the last failed operating-system call reported, until SetIoStatusFromOs
// takes it.
extern std::int32_t OsErrorCode;

// Read once at start-up. The empty file name stands for them, and no operation closes them.
extern OsHandle StandardInputHandle;
extern OsHandle StandardOutputHandle;
extern OsHandle StandardErrorHandle;

// The share mode of every named open is computed from it; 2, and changed by nothing.
extern std::uint32_t SharingSetting;

// The standard text files, bound by start-up. ConsoleOutput and ReportOutput share the standard
// output handle, each with its own buffer.
extern TextFile ConsoleInput;
extern TextFile ConsoleOutput;
extern TextFile ReportOutput;
extern TextFile ErrorOutput;
