/*
 * Hands out the POSIX descriptor number itself as the handle; an unknown selector gets
 * INVALID_HANDLE_VALUE.
 */
#include <unistd.h>

#include "platform/file_calls.h"

HANDLE GetStdHandle(DWORD which) {
  switch (which) {
    case STD_INPUT_HANDLE:
      return STDIN_FILENO;
    case STD_OUTPUT_HANDLE:
      return STDOUT_FILENO;
    case STD_ERROR_HANDLE:
      return STDERR_FILENO;
    default:
      return INVALID_HANDLE_VALUE;
  }
}
