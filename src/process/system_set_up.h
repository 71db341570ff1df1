#pragma once
// The modules of the process, initialised before the run and finalised at its end, and the one
// module's set-up: the standard handles and files, and the argument list.

#include <cstdint>

struct Module {
  void (*initialiser)();
  void (*finaliser)();
};
struct ModuleTableRecord {
  std::int32_t moduleCount;
  std::int32_t initialisedCount;
  const Module* modules;
};
// The one module of this system is the set-up below, which has no finaliser.
extern ModuleTableRecord ModuleTable;

// Runs the initialiser of every module of the module table, in order.
void InitialiseModules();

// The initialiser of the one module: the standard handles and files, and the argument list.
void SystemSetUp();
