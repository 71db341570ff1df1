#pragma once
// The process tests' own source of pages, in place of the platform's (the linker takes these
// definitions of os_memory.h first): real pages, with every request counted, and refused on
// demand as if the system had no more memory.

#include <cstdint>

// The requests for pages served since the program started.
std::int32_t ServedPageRequests();

// Lets the given number of further requests be served and refuses every one after it; a negative
// number lets every request be served again.
void RefusePageRequestsAfter(std::int32_t served);
