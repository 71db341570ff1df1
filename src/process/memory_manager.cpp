#include "process/memory_manager.h"

#include <cstddef>
#include <cstring>

#include "platform/os_memory.h"
#include "process/memory_manager_testing.h"
#include "process/run_errors.h"

namespace {
// Every block is preceded by its header, which links it into the list of held blocks.
struct alignas(std::max_align_t) BlockHeader {
  BlockHeader* previous;
  BlockHeader* next;
  std::int32_t size;
  bool ownPages;  // a large block on pages of its own; a small one lies in a region
};

// Small blocks are cut from a region one after the other: the argument list asks for a few dozen
// bytes per argument and gives back only its table. The first region is the manager's own, so
// that an ordinary run obtains no memory from the system at all; later ones are pages. A large
// block has pages of its own, which a resize grows or shrinks where they lie when it can.
constexpr std::size_t kLargeBlockBytes = 2048;
constexpr std::size_t kRegionBytes = 64 * 1024;

struct Region {
  unsigned char* next;  // where the next small block is cut
  unsigned char* end;
};

struct MemoryManagerRecord {
  BlockHeader held;  // the head of the circular list of held blocks; the newest is held.previous
  bool ready;
  std::int32_t heldCount;
  std::int32_t servedRequests;
  std::int32_t requestsBeforeFailure;  // negative when no failure is injected
  Region region;
};
MemoryManagerRecord MemoryManager = {{nullptr, nullptr, 0, false}, false, 0, 0, -1, {}};

alignas(std::max_align_t) unsigned char firstRegion[4096];

constexpr int kMemoryExhausted = 203;
constexpr int kInvalidRelease = 204;

void* PayloadOf(BlockHeader* header) {
  return header + 1;
}

// Whether the platform may be asked at all; a request refused here counts as memory the platform
// does not have.
bool PlatformGrantsRequest() {
  if (MemoryManager.requestsBeforeFailure == 0) return false;
  if (MemoryManager.requestsBeforeFailure > 0) --MemoryManager.requestsBeforeFailure;
  return true;
}

// A block's bytes with its header, rounded up so that the next block cut after it is aligned.
std::size_t BytesWithHeader(std::int32_t size) {
  constexpr std::size_t kAlignment = alignof(BlockHeader);
  return (sizeof(BlockHeader) + static_cast<std::size_t>(size) + kAlignment - 1) &
         ~(kAlignment - 1);
}

bool IsLastCut(BlockHeader* header) {
  return reinterpret_cast<unsigned char*>(header) + BytesWithHeader(header->size) ==
         MemoryManager.region.next;
}

// A small block from the region, or from a fresh one when it has no room left; the rest of the
// old one stays unused.
BlockHeader* CutFromRegion(std::size_t bytes) {
  Region& region = MemoryManager.region;
  if (static_cast<std::size_t>(region.end - region.next) < bytes) {
    auto* pages = static_cast<unsigned char*>(ObtainPages(kRegionBytes));
    if (pages == nullptr) return nullptr;
    region = {pages, pages + kRegionBytes};
  }
  auto* header = reinterpret_cast<BlockHeader*>(region.next);
  region.next += bytes;
  header->ownPages = false;
  return header;
}

BlockHeader* NewBlock(std::int32_t size) {
  const std::size_t bytes = BytesWithHeader(size);
  BlockHeader* header;
  if (bytes >= kLargeBlockBytes) {
    header = static_cast<BlockHeader*>(ObtainPages(bytes));
    if (header != nullptr) header->ownPages = true;
  } else {
    header = CutFromRegion(bytes);
  }
  if (header != nullptr) header->size = size;
  return header;
}

// Large blocks give their pages back; the last small block cut gives its bytes back to the
// region, any other small block keeps them until the process ends.
void ReleaseBlock(BlockHeader* header) {
  if (header->ownPages) {
    ReleasePages(header, BytesWithHeader(header->size));
  } else if (IsLastCut(header)) {
    MemoryManager.region.next = reinterpret_cast<unsigned char*>(header);
  }
}

// The same block at its new size where it lies, or null when it cannot grow there.
BlockHeader* ResizeInPlace(BlockHeader* header, std::int32_t newSize) {
  const std::size_t newBytes = BytesWithHeader(newSize);
  if (header->ownPages) {
    if (newBytes < kLargeBlockBytes) return nullptr;
    auto* moved = static_cast<BlockHeader*>(
        ResizePages(header, BytesWithHeader(header->size), newBytes));
    if (moved != nullptr) moved->size = newSize;
    return moved;
  }
  Region& region = MemoryManager.region;
  const auto* start = reinterpret_cast<unsigned char*>(header);
  if (!IsLastCut(header) || newBytes >= kLargeBlockBytes ||
      static_cast<std::size_t>(region.end - start) < newBytes) {
    return nullptr;
  }
  region.next = reinterpret_cast<unsigned char*>(header) + newBytes;
  header->size = newSize;
  return header;
}

// The header of a held block of exactly this size, or null. The search starts at the newest
// block: the argument table, the only block ever released, is never far from it.
BlockHeader* FindHeldBlock(void* block, std::int32_t size) {
  if (!MemoryManager.ready) return nullptr;
  for (BlockHeader* header = MemoryManager.held.previous; header != &MemoryManager.held;
       header = header->previous) {
    if (PayloadOf(header) == block) return header->size == size ? header : nullptr;
  }
  return nullptr;
}

void LinkAsNewest(BlockHeader* header) {
  header->next = &MemoryManager.held;
  header->previous = MemoryManager.held.previous;
  header->previous->next = header;
  MemoryManager.held.previous = header;
}

void Unlink(BlockHeader* header) {
  header->previous->next = header->next;
  header->next->previous = header->previous;
}

// A block that has moved takes its old place in the list.
void LinkInPlaceOf(BlockHeader* header, BlockHeader* previous, BlockHeader* next) {
  header->previous = previous;
  header->next = next;
  previous->next = header;
  next->previous = header;
}
}  // namespace

void InitialiseMemoryManager() {
  MemoryManager.held.previous = &MemoryManager.held;
  MemoryManager.held.next = &MemoryManager.held;
  MemoryManager.heldCount = 0;
  MemoryManager.servedRequests = 0;
  MemoryManager.region = {firstRegion, firstRegion + sizeof firstRegion};
  MemoryManager.ready = true;
}

void* GetMemory(std::int32_t size) {
  if (size < 0) FailRunHere(kInvalidRelease);
  if (!MemoryManager.ready || !PlatformGrantsRequest()) FailRunHere(kMemoryExhausted);
  BlockHeader* header = NewBlock(size);
  if (header == nullptr) FailRunHere(kMemoryExhausted);
  LinkAsNewest(header);
  ++MemoryManager.heldCount;
  ++MemoryManager.servedRequests;
  return PayloadOf(header);
}

void FreeMemory(void* block, std::int32_t size) {
  BlockHeader* header = FindHeldBlock(block, size);
  if (header == nullptr) FailRunHere(kInvalidRelease);
  Unlink(header);
  --MemoryManager.heldCount;
  ReleaseBlock(header);
}

void* ResizeMemory(void* block, std::int32_t size, std::int32_t newSize) {
  BlockHeader* header = FindHeldBlock(block, size);
  if (header == nullptr || newSize < 0) FailRunHere(kInvalidRelease);
  if (!PlatformGrantsRequest()) FailRunHere(kMemoryExhausted);
  // On failure the old block stays held and linked; the run ends anyway.
  BlockHeader* const previous = header->previous;
  BlockHeader* const next = header->next;
  BlockHeader* resized = ResizeInPlace(header, newSize);
  if (resized == nullptr) {
    resized = NewBlock(newSize);
    if (resized == nullptr) FailRunHere(kMemoryExhausted);
    std::memcpy(PayloadOf(resized), PayloadOf(header),
                static_cast<std::size_t>(size < newSize ? size : newSize));
    ReleaseBlock(header);
  }
  LinkInPlaceOf(resized, previous, next);
  ++MemoryManager.servedRequests;
  return PayloadOf(resized);
}

std::int32_t HeldBlockCount() {
  return MemoryManager.heldCount;
}

std::int32_t ServedRequestCount() {
  return MemoryManager.servedRequests;
}

void FailMemoryRequestsAfter(std::int32_t servedRequests) {
  MemoryManager.requestsBeforeFailure = servedRequests < 0 ? -1 : servedRequests;
}
