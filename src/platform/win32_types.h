#pragma once
// The platform types of the exception filter. On Windows they are the platform's own; on Linux
// the stand-in of exceptions.h uses the same names.

#if defined(_WIN32)

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#else

#include <cstdint>

// The calling convention of the platform's calls and of the routines it calls back; on Windows
// the platform's own, here the ordinary one.
#define WINAPI

using DWORD = std::uint32_t;
using LONG = std::int32_t;
#endif
