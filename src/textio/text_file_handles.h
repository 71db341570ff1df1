#pragma once
// The operating-system side of a text file: opening by name, reading a block, closing a handle,
// the kind of a handle, and keeping a failure's error number.

#include <cstdint>

#include "platform/os_files.h"
#include "textio/text_file.h"

// A named file's kind is asked when it is opened, a standard file's when it first matters;
// reading and closing then go by what the record knows.
void OpenOsFile(TextFile& file, FileAccess access);
std::int32_t ReadBlock(OsHandle handle, bool characterDevice, unsigned char* destination,
                       std::int32_t count);
void CloseOsHandle(OsHandle handle, bool characterDevice);
bool IsCharacterDevice(OsHandle handle);
bool OnCharacterDevice(TextFile& file);

// Moves the error number of the last failed operating-system call from OsErrorCode into
// IoStatus, unconditionally, and clears OsErrorCode.
void SetIoStatusFromOs();
