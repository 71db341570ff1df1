// The POSIX backend's command line and program path.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/os_process.h"

namespace {
std::string OwnPath() {
  return std::filesystem::canonical("/proc/self/exe").string();
}

TEST(ProgramPathTest, GivesTheProgramsOwnPath) {
  char buffer[4096];
  const std::uint32_t length = ProgramPath(buffer, sizeof buffer);
  EXPECT_EQ(std::string(buffer), OwnPath());
  EXPECT_EQ(length, OwnPath().size());
}

TEST(ProgramPathTest, CutsThePathToTheRoomBeforeTheZero) {
  const std::string path = OwnPath();
  struct Case {
    std::uint32_t size;
    std::size_t expectedLength;
  };
  const Case cases[] = {{1, 0},
                        {2, 1},
                        {10, 9},
                        {static_cast<std::uint32_t>(path.size()), path.size() - 1},
                        {static_cast<std::uint32_t>(path.size() + 1), path.size()}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.size);
    char buffer[4096];
    std::memset(buffer, '#', sizeof buffer);
    EXPECT_EQ(ProgramPath(buffer, c.size), c.expectedLength);
    EXPECT_EQ(std::string(buffer), path.substr(0, c.expectedLength));
    EXPECT_EQ(buffer[c.size], '#') << "wrote past the size";
  }
}

TEST(ProcessCommandLineTest, JoinsOrdinaryArgumentsWithBlanksAsTheyAre) {
  char program[] = "/judge/chk";
  char first[] = "a.txt";
  char second[] = "dir/b-2.txt";
  char* argv[] = {program, first, second, nullptr};
  RecordProcessArguments(3, argv);
  EXPECT_STREQ(ProcessCommandLine(), "/judge/chk a.txt dir/b-2.txt");
  RecordProcessArguments(0, argv + 3);
  EXPECT_STREQ(ProcessCommandLine(), "");
}

// A line of any length is joined whole, around the size at which it no longer fits the line's
// own buffer and needs memory of its own, and again after a shorter one.
TEST(ProcessCommandLineTest, JoinsALongLineWhole) {
  for (const std::size_t length : {4095u, 4096u, 4097u, 100000u, 10u, 5000u}) {
    SCOPED_TRACE(length);
    std::string program = "chk";
    std::string argument(length - program.size() - 2, 'x');  // a blank and the zero beside it
    char* argv[] = {program.data(), argument.data(), nullptr};
    RecordProcessArguments(2, argv);
    const char* line = ProcessCommandLine();
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(std::string(line), program + " " + argument);
  }
}
}  // namespace
