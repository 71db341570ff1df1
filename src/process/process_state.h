#pragma once
// The process-wide state of the process frame: how the run ends, where it failed, the modules,
// the pending processor faults and the argument list.

#include <cstdint>

// Why and where the run ends.
extern std::uint16_t ExitStatus;
extern std::uint16_t ErrorNumber;
extern std::uintptr_t FailureAddress;  // code address of the failure; 0 = no failure
extern std::uintptr_t FailureFrame;    // frame from which the back-trace walk starts

using ErrorHookOperation = void (*)(std::uint32_t error, std::uintptr_t address,
                                    std::uintptr_t frame);
using ExitOperation = void (*)();
extern ErrorHookOperation ErrorHook;  // called first by FailRun when set; nothing sets it
extern ExitOperation ExitProcedure;   // run by the exit sequence; nothing sets it

struct ShortText;
using BackTraceLineOperation = ShortText (*)(std::uintptr_t address);
extern BackTraceLineOperation BackTraceLineHook;  // holds BackTraceLine

// The frame count beyond which the back-trace stops when the report goes to a character device.
extern std::uint16_t DeviceFrameLimit;

struct Module {
  void (*initialiser)();
  void (*finaliser)();
};
struct ModuleTableRecord {
  std::int32_t moduleCount;
  std::int32_t initialisedCount;
  const Module* modules;
};
extern ModuleTableRecord ModuleTable;

// Faults that the fault filter accepted and FaultResume has not yet taken; last in, first out.
struct PendingFault {
  std::uintptr_t address;
  std::uint8_t errorNumber;
  std::uint8_t resetFpu;
};
struct PendingFaultStack {
  static constexpr int kCapacity = 16;
  PendingFault entries[kCapacity];
  std::uint8_t count;
};
extern PendingFaultStack PendingFaults;

extern std::uint32_t StartStackSegment;

// 64-bit precision, rounding to nearest; invalid operation, division by zero and overflow trap.
inline constexpr std::uint16_t DefaultFpuControl = 0x1332;

extern bool ConsoleProgram;

// Entry 0 is the module path, entries 1 and up the command line's tokens after its first.
struct ArgumentListRecord {
  char** entries;
  std::int32_t count;
  std::int32_t room;
};
extern ArgumentListRecord ArgumentList;
