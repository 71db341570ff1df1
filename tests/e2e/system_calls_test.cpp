// What a run asks of the kernel for a file it reads, watched from outside with strace: the file is
// opened, looked at once (its kind comes with that look), locked for sharing, read in whole
// 256-byte blocks one after the other, and closed. Nothing asks for the file's kind again before a
// refill, and passing over a long line costs no call of its own.

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <string>
#include <string_view>
#include <vector>

#include "support/checker_process.h"
#include "support/required_tool.h"
#include "support/scratch_directory.h"

namespace {

// The calls made on the file of this path, from its open to its close, each with the byte count
// that a read asked for ("read 256"), or the call's name alone.
std::vector<std::string> CallsOnFile(const std::string& traceFile, const std::string& path) {
  static const std::regex call("^([a-z0-9_]+)\\((.*)\\) += (-?[0-9]+)");
  static const std::regex readCount(", ([0-9]+)$");
  std::vector<std::string> calls;
  std::string descriptor;
  std::ifstream trace(traceFile);
  std::string line;
  std::smatch match;
  while (std::getline(trace, line)) {
    if (!std::regex_search(line, match, call)) continue;
    const std::string name = match[1];
    const std::string arguments = match[2];
    if (descriptor.empty()) {
      if (name == "openat" && arguments.find("\"" + path + "\"") != std::string::npos) {
        descriptor = match[3];
        calls.push_back(name);
      }
      continue;
    }
    if (arguments.rfind(descriptor + ",", 0) != 0 && arguments != descriptor) continue;
    std::smatch count;
    if (name == "read" && std::regex_search(arguments, count, readCount)) {
      calls.push_back("read " + count[1].str());
    } else {
      calls.push_back(name);
    }
    if (name == "close") break;
  }
  return calls;
}

TEST(SystemCallsTest, AReadFileIsLookedAtOnceAndReadInWholeBlocks) {
#if CHECKER_INSTRUMENTED
  GTEST_SKIP() << "an instrumented build's run-time makes system calls of its own";
#endif
  if (std::string_view(PROGRAM_EMULATOR) != "") {
    GTEST_SKIP() << "the system calls that strace sees are the emulator's, not the checker's";
  }
  REQUIRE_TOOL("strace", "strace");
  const std::string strace = ProgramOnPath("strace");
  ScratchDirectory scratch;
  const std::string task = scratch.Write("task.txt", "0 0\n3 0\n0 0 1\n");
  // Ten blocks: the number, then blanks up to the line end, which ends the file.
  const std::string answer = scratch.Write("answer.txt", "1" + std::string(2558, ' ') + "\n");
  const std::string traceFile = scratch.PathOf("trace");

  const CheckerOutcome run = RunProgramWithArgv(
      strace, {"strace", "-qq", "-o", traceFile, CheckerBinary(), task, answer});

  ASSERT_EQ(run.exitStatus, 0);
  ASSERT_EQ(run.standardOutput, "Korras\r\n");
  std::vector<std::string> expected{"openat", "fstat", "flock"};
  expected.insert(expected.end(), 10, "read 256");
  expected.push_back("close");
  EXPECT_EQ(CallsOnFile(traceFile, answer), expected);
}

}  // namespace
