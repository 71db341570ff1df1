#pragma once
// What the entry routine of a program without the C library needs before it calls main.

// The top of the stack that the program runs on, its own: the stack that the kernel gives a
// program can be all but used up by what it placed there and by a random offset, under a small
// stack limit, so the program does not depend on it.
extern "C" unsigned char* const ProgramStackTop;

// Puts the guard below the program's stack, so that running out of it faults as a stack
// overflow, and runs the static initialisers of the program, in the order of the linker's table.
extern "C" void PrepareProgram();

// Where the kernel's stack pointer stood at the entry: on the argument count, which the argument
// pointers, the environment and the auxiliary vector follow. Set by the entry routine.
extern "C" const long* ProgramStartStack;
