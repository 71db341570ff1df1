#pragma once
// Where the build put the adapters and the task validator, for the tests that start them.

#include <string>

#include "support/checker_platform.h"

inline std::string Adapter(const std::string& system) {
  return std::string(ADAPTER_DIRECTORY) + "/" + ExecutableName("checker-" + system);
}

inline std::string Validator() {
  return std::string(VALIDATOR_DIRECTORY) + "/" + ExecutableName("checker-validate");
}
