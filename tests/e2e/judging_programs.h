#pragma once
// The adapters, the task validator and its gallery, at the top of the build directory as every
// program is.

#include <string>

#include "support/checker_platform.h"

// The program of this name: "checker-cms".
inline std::string Program(const std::string& name) {
  return std::string(PROGRAM_DIRECTORY) + "/" + ExecutableName(name);
}

inline std::string Adapter(const std::string& system) {
  return Program("checker-" + system);
}

inline std::string Validator() {
  return Program("checker-validate");
}

inline std::string Gallery() {
  return Program("checker-gallery");
}
