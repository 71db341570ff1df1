// The start of a program linked without the C library: the processor's entry routine
// (entry_point_PROCESSOR.cpp) moves to the program's own stack and comes here before it calls
// main.

#include "platform/freestanding/entry_point.h"

#include <cstddef>

#include "platform/posix/system_calls.h"

namespace {
// The guard is larger than any frame of the program, so that no frame can reach past it.
constexpr std::size_t kGuardBytes = 16 * 1024;
constexpr std::size_t kStackBytes = 64 * 1024;

alignas(4096) unsigned char programStack[kGuardBytes + kStackBytes];
}  // namespace

unsigned char* const ProgramStackTop = programStack + sizeof programStack;
const long* ProgramStartStack = nullptr;

// The bounds of the table of static initialisers, which the linker puts around it.
extern "C" void (*__init_array_start[])();
extern "C" void (*__init_array_end[])();

void PrepareProgram() {
  kernel::ForbidPages(programStack, kGuardBytes);
  for (void (**initialiser)() = __init_array_start; initialiser != __init_array_end;
       ++initialiser) {
    (*initialiser)();
  }
}
