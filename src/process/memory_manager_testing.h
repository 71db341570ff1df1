#pragma once
// For the tests: what the memory manager holds, and making it refuse memory. The run itself never
// calls these.

#include <cstdint>

// The number of blocks the manager holds, and the number of requests for memory (new blocks and
// resized ones) it has served since it was made ready.
std::int32_t HeldBlockCount();
std::int32_t ServedRequestCount();

// Lets the given number of further requests for memory be served and fails every one after it,
// as if the platform had no more memory; a negative number lets every request be served again.
void FailMemoryRequestsAfter(std::int32_t servedRequests);
