#pragma once
// Memory straight from the system, in whole pages, for the few things that need memory beyond
// their records: the argument list and the joined command line. No allocator of a C library is
// involved.

#include <cstddef>

// Fresh zero-filled pages for the given number of bytes; null when the system has no more.
void* ObtainPages(std::size_t bytes);

// Gives back pages obtained for the given number of bytes.
void ReleasePages(void* start, std::size_t bytes);

// Grows or shrinks pages obtained for the given number of bytes, moving them if need be; the
// contents stay up to the smaller size. Null when the system cannot, and the old pages stay.
void* ResizePages(void* start, std::size_t bytes, std::size_t newBytes);
