#include "process/memory_manager.h"

#include <cstddef>
#include <cstring>

#include "platform/os_memory.h"
#include "platform/run_error_numbers.h"
#include "process/run_errors.h"

namespace {
// Every block is preceded by its size and its room, the bytes it may grow to where it lies.
struct alignas(std::max_align_t) BlockHeader {
  std::size_t size;
  std::size_t room;
};

// The bytes from which blocks are cut. The first region is the manager's own, so that an
// ordinary run obtains no memory from the system at all; later ones are pages, at least
// kRegionBytes, and the rest of a region that a block did not fit stays unused. Each region of
// pages begins with its size and a link to the one obtained before it, so that a new start of
// the manager can give them all back.
struct PagesHeader {
  PagesHeader* previous;
  std::size_t bytes;
};
struct Region {
  unsigned char* next;
  unsigned char* end;
  PagesHeader* newestPages;
};
constexpr std::size_t kRegionBytes = 64 * 1024;
alignas(std::max_align_t) unsigned char firstRegion[4096];
Region region = {};

std::size_t BytesWithHeader(std::size_t room) {
  constexpr std::size_t kAlignment = alignof(BlockHeader);
  return (sizeof(BlockHeader) + room + kAlignment - 1) & ~(kAlignment - 1);
}

// A block of this size and room, or null when the platform has no memory for it.
BlockHeader* CutBlock(std::size_t size, std::size_t room) {
  const std::size_t bytes = BytesWithHeader(room);
  if (static_cast<std::size_t>(region.end - region.next) < bytes) {
    const std::size_t wanted = BytesWithHeader(sizeof(PagesHeader)) + bytes;
    const std::size_t regionBytes = wanted > kRegionBytes ? wanted : kRegionBytes;
    auto* pages = static_cast<PagesHeader*>(ObtainPages(regionBytes));
    if (pages == nullptr) return nullptr;
    *pages = {region.newestPages, regionBytes};
    auto* start = reinterpret_cast<unsigned char*>(pages);
    region = {start + BytesWithHeader(sizeof(PagesHeader)), start + regionBytes, pages};
  }
  auto* header = reinterpret_cast<BlockHeader*>(region.next);
  region.next += bytes;
  *header = {size, room};
  return header;
}

BlockHeader* HeaderOf(void* block) {
  return static_cast<BlockHeader*>(block) - 1;
}
}  // namespace

void InitialiseMemoryManager() {
  for (PagesHeader* pages = region.newestPages; pages != nullptr;) {
    PagesHeader* const previous = pages->previous;
    ReleasePages(pages, pages->bytes);
    pages = previous;
  }
  region = {firstRegion, firstRegion + sizeof firstRegion, nullptr};
}

void* GetMemory(std::int32_t size) {
  if (size < 0) FailRunHere(RunError::kInvalidRelease);
  const auto bytes = static_cast<std::size_t>(size);
  BlockHeader* header = CutBlock(bytes, bytes);
  if (header == nullptr) FailRunHere(RunError::kMemoryExhausted);
  return header + 1;
}

void* ResizeMemory(void* block, std::int32_t size, std::int32_t newSize) {
  BlockHeader* header = HeaderOf(block);
  if (newSize < 0 || size < 0 || header->size != static_cast<std::size_t>(size)) {
    FailRunHere(RunError::kInvalidRelease);
  }
  const auto newBytes = static_cast<std::size_t>(newSize);
  if (newBytes <= header->room) {
    header->size = newBytes;
    return block;
  }
  // Twice the room at least: a block that grows in small steps is moved a logarithmic number of
  // times, and the steps cost time linear in the final size. The old block stays unused.
  const std::size_t doubled = 2 * header->room;
  BlockHeader* moved = CutBlock(newBytes, newBytes > doubled ? newBytes : doubled);
  if (moved == nullptr) FailRunHere(RunError::kMemoryExhausted);
  std::memcpy(moved + 1, block, header->size);
  return moved + 1;
}
