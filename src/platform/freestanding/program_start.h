#pragma once
// What the entry routine of a program without the C library calls before main.

// Runs the static initialisers of the program, in the order of the linker's table.
extern "C" void RunStaticInitialisers();
