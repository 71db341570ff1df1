#pragma once
// The end of every run, a verdict's as well as a failure's: the exit procedures, the modules'
// finalisers, the failure report when the run failed, and the exit.

#include <cstdint>

// Why and where the run ends.
extern std::uint16_t ExitStatus;
extern std::uintptr_t FailureAddress;  // code address of the failure; 0 = no failure
extern std::uintptr_t FailureFrame;    // frame from which the report's walk starts

// Run by the exit sequence when set; an exit procedure may set another, which runs next. Nothing
// in this system sets one.
using ExitOperation = void (*)();
extern ExitOperation ExitProcedure;

// Ends the run with the status; the failure place passes on unchanged.
[[noreturn]] void EndRun(std::uint8_t status);
[[noreturn]] void EndRunAt(std::uint16_t status, std::uintptr_t address, std::uintptr_t frame);
[[noreturn]] void ExitSequence();

// Runs the finaliser of every initialised module, the last initialised first.
void FinaliseModules();

// Ends the process with ExitStatus.
[[noreturn]] void FinalExit();
