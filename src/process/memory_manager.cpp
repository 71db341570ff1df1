#include "process/memory_manager.h"

#include <cstddef>
#include <cstdlib>

#include "process/memory_manager_testing.h"
#include "process/run_errors.h"

namespace {
// Every block is preceded by its header, which links it into the list of held blocks.
struct alignas(std::max_align_t) BlockHeader {
  BlockHeader* previous;
  BlockHeader* next;
  std::int32_t size;
};

struct MemoryManagerRecord {
  BlockHeader held;  // the head of the circular list of held blocks; the newest is held.previous
  bool ready;
  std::int32_t heldCount;
  std::int32_t servedRequests;
  std::int32_t requestsBeforeFailure;  // negative when no failure is injected
};
MemoryManagerRecord MemoryManager = {{nullptr, nullptr, 0}, false, 0, 0, -1};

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

std::size_t BytesWithHeader(std::int32_t size) {
  return sizeof(BlockHeader) + static_cast<std::size_t>(size);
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
}  // namespace

void InitialiseMemoryManager() {
  MemoryManager.held.previous = &MemoryManager.held;
  MemoryManager.held.next = &MemoryManager.held;
  MemoryManager.heldCount = 0;
  MemoryManager.servedRequests = 0;
  MemoryManager.ready = true;
}

void* GetMemory(std::int32_t size) {
  if (size < 0) FailRunHere(kInvalidRelease);
  if (!MemoryManager.ready || !PlatformGrantsRequest()) FailRunHere(kMemoryExhausted);
  auto* header = static_cast<BlockHeader*>(std::malloc(BytesWithHeader(size)));
  if (header == nullptr) FailRunHere(kMemoryExhausted);
  header->size = size;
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
  std::free(header);
}

void* ResizeMemory(void* block, std::int32_t size, std::int32_t newSize) {
  BlockHeader* header = FindHeldBlock(block, size);
  if (header == nullptr || newSize < 0) FailRunHere(kInvalidRelease);
  if (!PlatformGrantsRequest()) FailRunHere(kMemoryExhausted);
  // On failure the old block stays held and linked; the run ends anyway.
  auto* moved = static_cast<BlockHeader*>(std::realloc(header, BytesWithHeader(newSize)));
  if (moved == nullptr) FailRunHere(kMemoryExhausted);
  moved->size = newSize;
  moved->previous->next = moved;
  moved->next->previous = moved;
  ++MemoryManager.servedRequests;
  return PayloadOf(moved);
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
