#pragma once
// The run-time error number of a failed Windows call, from the code that GetLastError gives.

#include <cstdint>

#include "platform/os_files.h"

// Codes 19 to 31 (write-protected to general failure) are the device errors 150 to 162; the
// sharing violation (32) is access denied (5); every other code is itself, in its low 16 bits. The
// range is tested on the code as a signed 32-bit number.
OsError RunErrorFromSystemCode(std::uint32_t code);
