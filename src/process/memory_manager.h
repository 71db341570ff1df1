#pragma once
// The memory manager behind the argument list, the only thing in the system that obtains memory.
// It keeps every block it has handed out, so that it can refuse a release it cannot honour. A
// request that cannot be served ends the run with run-time error 203, a release that does not
// match a held block with 204.

#include <cstdint>

// Makes the manager ready; it then holds no blocks. Start-up calls it before anything asks.
void InitialiseMemoryManager();

// A block of the given number of bytes.
void* GetMemory(std::int32_t size);

// Gives back a block obtained from GetMemory, with the size it was obtained with.
void FreeMemory(void* block, std::int32_t size);

// Moves the contents of a held block of the given size into a block of the new size (cut, or
// with undefined bytes added) and gives back the old block.
void* ResizeMemory(void* block, std::int32_t size, std::int32_t newSize);
