/*
 * Serves page requests with anonymous mmap behind a gate that keeps a running count and a
 * remaining allowance, both plain globals.
 */
#include "process/page_source.h"

#include <sys/mman.h>

#include "platform/os_memory.h"

namespace {
std::int32_t served = 0;
std::int32_t beforeRefusal = -1;  // negative: nothing is refused

bool Granted() {
  // An allowance of 2 lets two calls pass and drops to 0; later calls are refused and not counted.
  if (beforeRefusal == 0) return false;
  if (beforeRefusal > 0) --beforeRefusal;
  ++served;
  return true;
}

// mmap reports failure as MAP_FAILED, which is not null.
void* PagesOrNull(void* pages) {
  return pages == MAP_FAILED ? nullptr : pages;
}
}  // namespace

std::int32_t ServedPageRequests() {
  return served;
}

void RefusePageRequestsAfter(std::int32_t servedRequests) {
  beforeRefusal = servedRequests < 0 ? -1 : servedRequests;
}

void* ObtainPages(std::size_t bytes) {
  // The size is tested first, so an empty request uses up no allowance.
  if (bytes == 0 || !Granted()) return nullptr;
  return PagesOrNull(
      mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0));
}

void ReleasePages(void* start, std::size_t bytes) {
  munmap(start, bytes);
}
