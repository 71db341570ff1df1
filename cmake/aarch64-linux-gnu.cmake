# Cross-compiles the checker for Linux on 64-bit ARM (ARMv8-A) with Debian's GCC cross compiler
# (g++-aarch64-linux-gnu). There is no x87 unit there, so the extended reals are computed in
# software. Test programs run under qemu-user, which finds the target's C library and dynamic
# loader under the cross compiler's sysroot.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(CHECKER_AARCH64_PREFIX aarch64-linux-gnu CACHE STRING "Target triplet of the aarch64 tools")
set(CMAKE_C_COMPILER ${CHECKER_AARCH64_PREFIX}-gcc)
set(CMAKE_CXX_COMPILER ${CHECKER_AARCH64_PREFIX}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${CHECKER_AARCH64_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(CMAKE_CXX_FLAGS_INIT "-march=armv8-a")
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64-static -L /usr/${CHECKER_AARCH64_PREFIX})
