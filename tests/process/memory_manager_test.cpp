#include "process/memory_manager.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <random>
#include <string_view>
#include <vector>

#include "process/memory_manager_testing.h"

namespace {
class MemoryManagerTest : public ::testing::Test {
 protected:
  void SetUp() override { InitialiseMemoryManager(); }
};

// Blocks keep their contents through resizes in either direction and can be given back in any
// order; the manager then holds nothing.
TEST_F(MemoryManagerTest, ServesResizesAndTakesBackBlocks) {
  struct Block {
    unsigned char* bytes;
    std::int32_t size;
  };
  std::vector<Block> blocks;
  for (int i = 0; i < 40; ++i) {
    const std::int32_t size = i * 3;  // the first is empty, and still a block of its own
    auto* bytes = static_cast<unsigned char*>(GetMemory(size));
    std::memset(bytes, i, static_cast<std::size_t>(size));
    blocks.push_back({bytes, size});
  }
  EXPECT_EQ(HeldBlockCount(), 40);
  for (std::size_t i = 5; i < blocks.size(); i += 7) {
    Block& block = blocks[i];
    const std::int32_t grown = block.size * 200 + 1000;
    block.bytes = static_cast<unsigned char*>(ResizeMemory(block.bytes, block.size, grown));
    std::memset(block.bytes + block.size, static_cast<int>(i),
                static_cast<std::size_t>(grown - block.size));
    block.bytes = static_cast<unsigned char*>(ResizeMemory(block.bytes, grown, block.size / 2));
    block.size /= 2;
  }
  EXPECT_EQ(HeldBlockCount(), 40);
  std::shuffle(blocks.begin(), blocks.end(), std::mt19937(7));
  for (const Block& block : blocks) {
    const unsigned char fill = block.size == 0 ? 0 : block.bytes[0];
    EXPECT_TRUE(std::all_of(block.bytes, block.bytes + block.size,
                            [fill](unsigned char byte) { return byte == fill; }));
    FreeMemory(block.bytes, block.size);
  }
  EXPECT_EQ(HeldBlockCount(), 0);
}

using MemoryManagerDeathTest = MemoryManagerTest;

struct RefusedCall {
  const char* what;
  void (*call)();
};

const RefusedCall refusedReleases[] = {
    {"a negative size", [] { GetMemory(-1); }},
    {"a block it never gave",
     [] {
       static char elsewhere[16];
       FreeMemory(elsewhere, sizeof elsewhere);
     }},
    {"a wrong size", [] { FreeMemory(GetMemory(8), 9); }},
    {"the same block twice",
     [] {
       void* block = GetMemory(8);
       FreeMemory(block, 8);
       FreeMemory(block, 8);
     }},
    {"a resize with a wrong size", [] { ResizeMemory(GetMemory(8), 7, 16); }},
    {"a resize to a negative size", [] { ResizeMemory(GetMemory(8), 8, -1); }},
};

TEST_F(MemoryManagerDeathTest, RefusesReleasesItCannotHonourWith204) {
  for (const RefusedCall& c : refusedReleases) {
    SCOPED_TRACE(c.what);
    EXPECT_EXIT(c.call(), ::testing::ExitedWithCode(204), "");
  }
}

const RefusedCall exhaustedRequests[] = {
    {"the first request",
     [] {
       FailMemoryRequestsAfter(0);
       GetMemory(1);
     }},
    {"a request after two served",
     [] {
       FailMemoryRequestsAfter(2);
       GetMemory(1);
       GetMemory(1);
       GetMemory(1);
     }},
    {"a resize",
     [] {
       void* block = GetMemory(8);
       FailMemoryRequestsAfter(0);
       ResizeMemory(block, 8, 16);
     }},
};

TEST_F(MemoryManagerDeathTest, EndsTheRunWith203WhenMemoryCannotBeHad) {
  for (const RefusedCall& c : exhaustedRequests) {
    SCOPED_TRACE(c.what);
    EXPECT_EXIT(c.call(), ::testing::ExitedWithCode(203), "");
  }
}

void RequestMoreThanTheProcessMayHave() {
  const rlimit limit = {256 << 20, 256 << 20};
  setrlimit(RLIMIT_DATA, &limit);
  GetMemory(INT32_MAX);
}

TEST_F(MemoryManagerDeathTest, EndsTheRunWith203ForARequestLargerThanTheProcessMayHave) {
  if (std::string_view(PROGRAM_EMULATOR) != "") {
    GTEST_SKIP() << "the emulator does not pass the process's memory limit to the host";
  }
  EXPECT_EXIT(RequestMoreThanTheProcessMayHave(), ::testing::ExitedWithCode(203), "");
}

TEST_F(MemoryManagerTest, ServesAgainOnceTheInjectedFailureIsLifted) {
  FailMemoryRequestsAfter(1);
  FailMemoryRequestsAfter(-1);
  for (int i = 0; i < 3; ++i) FreeMemory(GetMemory(4), 4);
  EXPECT_EQ(ServedRequestCount(), 3);
}
}  // namespace
