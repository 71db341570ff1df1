#include "platform/os_memory.h"

#include "platform/posix/system_calls.h"

namespace {
// The smallest page of the processors the system runs on; a mapping is rounded up to whole pages
// of the real size by the kernel anyway.
constexpr std::size_t kPageBytes = 4096;

void* PagesOrNull(long result) {
  return kernel::ErrorOf(result) != 0 ? nullptr : reinterpret_cast<void*>(result);
}

std::size_t PageRounded(std::size_t bytes) {
  return (bytes + kPageBytes - 1) & ~(kPageBytes - 1);
}
}  // namespace

void* ObtainPages(std::size_t bytes) {
  if (bytes == 0 || PageRounded(bytes) < bytes) return nullptr;
  return PagesOrNull(kernel::MapPages(PageRounded(bytes)));
}

void ReleasePages(void* start, std::size_t bytes) {
  kernel::UnmapPages(start, PageRounded(bytes));
}
