// The start of a program linked without the C library: the processor's entry routine
// (program_start_PROCESSOR.cpp) comes here before it calls main.

#include "platform/freestanding/program_start.h"

// The bounds of the table of static initialisers, which the linker puts around it.
extern "C" void (*__init_array_start[])();
extern "C" void (*__init_array_end[])();

void RunStaticInitialisers() {
  for (void (**initialiser)() = __init_array_start; initialiser != __init_array_end;
       ++initialiser) {
    (*initialiser)();
  }
}
