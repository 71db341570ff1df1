/*
 * Looks a program up on the PATH and turns its absence into a skip message, or a failure when
 * CHECKER_TOOLS_REQUIRED is exactly "1".
 */
#include "support/required_tool.h"

#include <cstdlib>
#include <string_view>

#include "support/checker_process.h"

std::string MissingToolReason(const std::string& program, const std::string& package) {
  if (!ProgramOnPath(program).empty()) return "";
  return program + " is not installed (Debian package " + package + ")";
}

bool EveryToolRequired() {
  const char* required = std::getenv("CHECKER_TOOLS_REQUIRED");
  return required != nullptr && std::string_view(required) == "1";
}
