#pragma once
// Readable names for the cases of parameterised tests, made from each case's description.

#include <cctype>
#include <string>
#include <string_view>

inline std::string CaseName(std::string_view description) {
  std::string name;
  bool capitalise = true;
  for (const char byte : description) {
    if (std::isalnum(static_cast<unsigned char>(byte))) {
      name += capitalise ? static_cast<char>(std::toupper(static_cast<unsigned char>(byte))) : byte;
      capitalise = false;
    } else {
      capitalise = true;
    }
  }
  return name;
}

// The name generator for INSTANTIATE_TEST_SUITE_P over cases with a `name` field.
struct NameOfCase {
  template <typename ParamInfo>
  std::string operator()(const ParamInfo& info) const {
    return CaseName(info.param.name);
  }
};
