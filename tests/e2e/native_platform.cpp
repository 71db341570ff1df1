// The Linux build: the program runs as it is, and names are bytes.

#include <climits>

#include "e2e/checker_platform.h"

ProgramLaunch LaunchOf(const std::string& program, const std::vector<std::string>& argv) {
  return {program, argv};
}

std::string ProgramPathAsShown(const std::string& canonicalPath) {
  return canonicalPath;
}

std::size_t LongestProgramPath() {
  return PATH_MAX - 1;
}

bool FileNameAllowed(const std::string& /*name*/) {
  return true;
}

std::string FileNameOnDisk(const std::string& name) {
  return name;
}

std::string ExecutableName(const std::string& baseName) {
  return baseName;
}
