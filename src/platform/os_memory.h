#pragma once
// Memory straight from the system, in whole pages, for the few things that need memory beyond
// their records: the argument list and the joined command line. No allocator of a C library is
// involved.

#include <cstddef>

// Fresh zero-filled pages for the given number of bytes; null when the system has no more.
void* ObtainPages(std::size_t bytes);

// Gives back pages obtained for the given number of bytes.
void ReleasePages(void* start, std::size_t bytes);
