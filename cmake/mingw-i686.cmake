# Cross-compiles the checker as a 32-bit Windows console program with the MinGW-w64 toolchain
# (Debian: g++-mingw-w64-i686). The programs link statically, so that they need no MinGW DLL at
# run time, only the system's own kernel32 and msvcrt.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR i686)

set(CHECKER_MINGW_PREFIX i686-w64-mingw32 CACHE STRING "Target triplet of the MinGW-w64 tools")
set(CMAKE_C_COMPILER ${CHECKER_MINGW_PREFIX}-gcc)
set(CMAKE_CXX_COMPILER ${CHECKER_MINGW_PREFIX}-g++)
set(CMAKE_RC_COMPILER ${CHECKER_MINGW_PREFIX}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${CHECKER_MINGW_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Arithmetic on doubles is done in SSE2 registers, as on x86-64, so that a double operation
# rounds once to double on both builds; the extended reals stay on the x87 unit. The C++ run-time
# libraries are linked in, not loaded from DLLs.
set(CMAKE_CXX_FLAGS_INIT "-msse2 -mfpmath=sse -g")
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static -static-libgcc -static-libstdc++")
