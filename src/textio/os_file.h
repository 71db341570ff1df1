#pragma once
// The operating-system side of a text file: opening by name, reading a block, closing a handle,
// the kind of a handle, and keeping a failure's error number.

#include <cstdint>

#include "platform/os_files.h"
#include "textio/text_file.h"

void OpenOsFile(TextFile& file, FileAccess access);
std::int32_t ReadBlock(OsHandle handle, unsigned char* destination, std::int32_t count);
void CloseOsHandle(OsHandle handle);
bool IsCharacterDevice(OsHandle handle);

// Moves the error number of the last failed operating-system call from OsErrorCode into
// IoStatus, unconditionally, and clears OsErrorCode.
void SetIoStatusFromOs();
