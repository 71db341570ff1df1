// On Windows the memory comes from the process's heap.

#include "platform/os_memory.h"

#include "platform/win32/windows_api.h"

void* ObtainPages(std::size_t bytes) {
  return HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, bytes);
}

void ReleasePages(void* start, std::size_t /*bytes*/) {
  HeapFree(GetProcessHeap(), 0, start);
}
