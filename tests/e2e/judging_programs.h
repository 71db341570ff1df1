#pragma once
// The adapters and the task validator, at the top of the build directory as every program is.

#include <string>

#include "support/checker_platform.h"

inline std::string Adapter(const std::string& system) {
  return std::string(PROGRAM_DIRECTORY) + "/" + ExecutableName("checker-" + system);
}

inline std::string Validator() {
  return std::string(PROGRAM_DIRECTORY) + "/" + ExecutableName("checker-validate");
}
