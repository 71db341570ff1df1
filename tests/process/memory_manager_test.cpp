#include "process/memory_manager.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string_view>
#include <vector>

#include "process/page_source.h"

namespace {
class MemoryManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RefusePageRequestsAfter(-1);
    InitialiseMemoryManager();
  }
};

bool AllBytesAre(const unsigned char* bytes, std::int32_t size, unsigned char fill) {
  return std::all_of(bytes, bytes + size, [fill](unsigned char byte) { return byte == fill; });
}

// Blocks keep their contents through resizes in either direction, and no block overlaps another:
// each is filled with its own byte and read back at the end.
TEST_F(MemoryManagerTest, ServesAndResizesBlocksKeepingTheirContents) {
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
  for (std::size_t i = 5; i < blocks.size(); i += 7) {
    Block& block = blocks[i];
    const std::int32_t grown = block.size * 200 + 1000;
    block.bytes = static_cast<unsigned char*>(ResizeMemory(block.bytes, block.size, grown));
    EXPECT_TRUE(AllBytesAre(block.bytes, block.size, static_cast<unsigned char>(i)));
    std::memset(block.bytes + block.size, static_cast<int>(i),
                static_cast<std::size_t>(grown - block.size));
    block.bytes = static_cast<unsigned char*>(ResizeMemory(block.bytes, grown, block.size / 2));
    block.size /= 2;
  }
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    EXPECT_TRUE(AllBytesAre(blocks[i].bytes, blocks[i].size, static_cast<unsigned char>(i))) << i;
  }
}

// A table grown by one small step at a time, as the argument table grows, to a million entries:
// moved and copied only when its room runs out, which doubles each time, so that the pages asked
// for stay few and the whole growth takes time linear in the final size.
TEST_F(MemoryManagerTest, ABlockGrownStepByStepIsMovedOnlyLogarithmicallyOften) {
  constexpr std::int32_t kStep = 64;
  constexpr std::int32_t kFinalSize = 1000000 * 8;
  const std::int32_t requestsBefore = ServedPageRequests();
  auto* bytes = static_cast<unsigned char*>(GetMemory(kStep));
  bytes[0] = 1;
  for (std::int32_t size = kStep; size < kFinalSize; size += kStep) {
    bytes = static_cast<unsigned char*>(ResizeMemory(bytes, size, size + kStep));
    bytes[size] = static_cast<unsigned char>(size / kStep % 251 + 1);
  }
  EXPECT_LE(ServedPageRequests() - requestsBefore, 24);
  for (std::int32_t size = 0; size < kFinalSize; size += kStep) {
    ASSERT_EQ(bytes[size], static_cast<unsigned char>(size / kStep % 251 + 1)) << size;
  }
}

using MemoryManagerDeathTest = MemoryManagerTest;

struct RefusedCall {
  const char* what;
  void (*call)();
};

const RefusedCall invalidRequests[] = {
    {"a negative size", [] { GetMemory(-1); }},
    {"a resize with a wrong size", [] { ResizeMemory(GetMemory(8), 7, 16); }},
    {"a resize with the size before the last resize",
     [] { ResizeMemory(ResizeMemory(GetMemory(8), 8, 4), 8, 16); }},
    {"a resize to a negative size", [] { ResizeMemory(GetMemory(8), 8, -1); }},
};

TEST_F(MemoryManagerDeathTest, RefusesRequestsItCannotHonourWith204) {
  for (const RefusedCall& c : invalidRequests) {
    SCOPED_TRACE(c.what);
    EXPECT_EXIT(c.call(), ::testing::ExitedWithCode(204), "");
  }
}

// Each block is larger than the manager's own first region, so each needs pages.
constexpr std::int32_t kBeyondTheFirstRegion = 100000;

const RefusedCall exhaustedRequests[] = {
    {"the first request",
     [] {
       RefusePageRequestsAfter(0);
       GetMemory(kBeyondTheFirstRegion);
     }},
    {"a request after two served",
     [] {
       RefusePageRequestsAfter(2);
       for (int i = 0; i < 3; ++i) GetMemory(kBeyondTheFirstRegion);
     }},
    {"a resize",
     [] {
       void* block = GetMemory(8);
       RefusePageRequestsAfter(0);
       ResizeMemory(block, 8, kBeyondTheFirstRegion);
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

TEST_F(MemoryManagerTest, ServesAgainOnceTheRefusalIsLifted) {
  RefusePageRequestsAfter(1);
  RefusePageRequestsAfter(-1);
  const std::int32_t requestsBefore = ServedPageRequests();
  for (int i = 0; i < 3; ++i) GetMemory(kBeyondTheFirstRegion);
  EXPECT_EQ(ServedPageRequests() - requestsBefore, 3);
}
}  // namespace
