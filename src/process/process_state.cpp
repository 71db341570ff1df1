/*
 * Holds the run's shared state, with constant starting values so that it is usable before any
 * module initialiser has run.
 */
#include "process/process_state.h"

#include "process/failure_report.h"
#include "process/start_up.h"

std::uint16_t ExitStatus = 0;
std::uint16_t ErrorNumber = 0;
std::uintptr_t FailureAddress = 0;
std::uintptr_t FailureFrame = 0;

ErrorHookOperation ErrorHook = nullptr;
ExitOperation ExitProcedure = nullptr;
BackTraceLineOperation BackTraceLineHook = BackTraceLine;

std::uint16_t DeviceFrameLimit = 8;

namespace {
const Module systemModules[] = {{SystemSetUp, nullptr}};
}
// One module, none initialised yet; the 1 must match the number of entries in systemModules.
ModuleTableRecord ModuleTable = {1, 0, systemModules};

PendingFaultStack PendingFaults = {};

std::uint32_t StartStackSegment = 0;

bool ConsoleProgram = false;

ArgumentListRecord ArgumentList = {nullptr, 0, 0};
