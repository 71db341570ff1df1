#pragma once
// Starting the process.

// Whether the program runs as a console program: set at entry, and always true here. The exit
// leaves a console program's standard files as they are.
extern bool ConsoleProgram;

// The program's entry: sets up the fault handling and the floating-point unit and calls the run
// with a frame link of 0. The run ends the process itself.
[[noreturn]] void ProcessEntry(void (*run)());

// All that a program's main does: records the process's arguments and enters the run.
[[noreturn]] void StartProgram(int argumentCount, char** arguments, void (*run)());
