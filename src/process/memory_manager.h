#pragma once
// The memory manager behind the argument list, the only thing in the system that obtains memory.
// Blocks are cut one after another and never given back: the list frees nothing while the
// process runs. A request that cannot be served ends the run with run-time error 203; a negative
// size, or a resize that names a size the block does not have, with 204.

#include <cstdint>

// Makes the manager ready; it then holds no blocks, and the pages of any earlier start are given
// back. Start-up calls it before anything asks.
void InitialiseMemoryManager();

// A block of the given number of bytes.
void* GetMemory(std::int32_t size);

// The block of the given size at the new size, with its contents up to the smaller of the two
// (the bytes beyond are undefined): where it lies while its room allows, otherwise moved to a
// block with room to spare, so that a block grown step by step is copied only a few times.
void* ResizeMemory(void* block, std::int32_t size, std::int32_t newSize);
