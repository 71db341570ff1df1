#pragma once
// Run-time errors and the end of the run. Every run ends in ExitSequence.

#include <cstdint>

// Fails the run with the pending I/O error number, if there is one. The failure's address is the
// point just after the check in its caller.
void CheckIo();

[[noreturn]] void FailRun(std::uint32_t error, std::uintptr_t address, std::uintptr_t frame);
[[noreturn]] void FailRunHere(std::uint32_t error);
[[noreturn]] void EndRun(std::uint8_t status);
[[noreturn]] void EndRunAt(std::uint16_t status, std::uintptr_t address, std::uintptr_t frame);
[[noreturn]] void ExitSequence();

// Runs the finaliser of every initialised module, the last initialised first.
void FinaliseModules();

// Ends the process with ExitStatus.
[[noreturn]] void FinalExit();
