// The Windows backend's run-time error numbers for the codes that GetLastError gives.

#include <gtest/gtest.h>

#include <cstdint>

#include "platform/win32/error_numbers.h"

namespace {
TEST(RunErrorFromSystemCodeTest, MapsEveryRange) {
  struct Case {
    std::int32_t code;
    OsError error;
  };
  const Case cases[] = {
      {0, 0},    {2, 2},  {3, 3},   {5, 5},     {18, 18},          {19, 150},    {21, 152},
      {31, 162}, {32, 5}, {33, 33}, {109, 109}, {0x12345, 0x2345}, {-1, 0xFFFF}, {-131, 0xFF7D},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RunErrorFromSystemCode(static_cast<std::uint32_t>(c.code)), c.error) << c.code;
  }
}
}  // namespace
