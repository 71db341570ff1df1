#pragma once
// Names are given with backslashes as path separators, like slashes; the file system wants
// slashes.

#include <climits>
#include <cstddef>
#include <initializer_list>

// The parts, one after the other, with slashes for backslashes and a terminating zero; false
// when they do not fit.
inline bool ConvertToPosixPath(std::initializer_list<const char*> parts, char (&path)[PATH_MAX]) {
  std::size_t at = 0;
  for (const char* part : parts) {
    for (; *part != '\0'; ++part) {
      if (at + 1 >= sizeof path) return false;
      path[at++] = *part == '\\' ? '/' : *part;
    }
  }
  path[at] = '\0';
  return true;
}
