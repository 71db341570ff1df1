#pragma once
// Starting the process.

// The program's entry: sets up the fault handling and the floating-point unit and calls the run
// with a frame link of 0. The run ends the process itself.
[[noreturn]] void ProcessEntry(void (*run)());

// Runs the initialiser of every module of the module table, in order.
void InitialiseModules();

// The initialiser of the one module: the standard handles and files, and the argument list.
void SystemSetUp();
