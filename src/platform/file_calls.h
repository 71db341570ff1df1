#pragma once
// The file calls of the operating-system interface, over POSIX descriptors. A failing call
// returns its failure value and leaves the reason for GetLastError.

#include "platform/win32_types.h"

#if !defined(_WIN32)  // on Windows these are the platform's own calls

// Opens the named file. Backslashes in the name are path separators, like slashes.
HANDLE CreateFileA(const char* name, DWORD desiredAccess, DWORD shareMode,
                   SECURITY_ATTRIBUTES* securityAttributes, DWORD creationDisposition,
                   DWORD flagsAndAttributes, HANDLE templateFile);

BOOL ReadFile(HANDLE handle, void* buffer, DWORD bytesToRead, DWORD* bytesRead, void* overlapped);

BOOL WriteFile(HANDLE handle, const void* buffer, DWORD bytesToWrite, DWORD* bytesWritten,
               void* overlapped);

BOOL CloseHandle(HANDLE handle);

DWORD GetFileType(HANDLE handle);

DWORD SetFilePointer(HANDLE handle, LONG distanceToMove, LONG* distanceToMoveHigh,
                     DWORD moveMethod);

// The standard input, output or error handle, for STD_INPUT_HANDLE and its kin.
HANDLE GetStdHandle(DWORD which);

#endif
