#pragma once
// The programs of the machine that some tests run beside the product (xmllint, strace, ...). A
// test whose program is missing is skipped, and says which Debian package brings it in; where
// every tool must be there (CI sets CHECKER_TOOLS_REQUIRED=1, having installed them all), the
// same test fails instead, so that nothing goes untested unnoticed.

#include <gtest/gtest.h>

#include <string>

// Empty when the program is on the PATH; otherwise what the test says of it, with the package.
std::string MissingToolReason(const std::string& program, const std::string& package);

// Whether a missing tool fails a test rather than skipping it (CHECKER_TOOLS_REQUIRED=1).
bool EveryToolRequired();

// Ends the test (or its fixture's SetUp) unless the program is on the PATH: skipped, or failed
// where every tool is required.
#define REQUIRE_TOOL(program, package)                                               \
  do {                                                                               \
    const std::string missingTool = MissingToolReason(program, package);             \
    if (missingTool.empty()) break;                                                  \
    if (EveryToolRequired()) FAIL() << missingTool << " (CHECKER_TOOLS_REQUIRED=1)"; \
    GTEST_SKIP() << missingTool;                                                     \
  } while (false)
