#pragma once
// What the exception filter needs to know of the processor: the registers of the context record
// and how a thread is sent on into a routine. One fault_context_PROCESSOR.cpp beside this header
// answers it for each processor that the Windows build is for.

#include <cstdint>

#include "platform/os_faults.h"
#include "platform/win32/windows_api.h"

std::uintptr_t InstructionPointerAt(const CONTEXT& context);
std::uintptr_t FramePointerAt(const CONTEXT& context);

// The stack segment selector that the context was running on.
std::uint32_t StackSegmentAt(const CONTEXT& context);

// Makes the context, once the filter answers that execution continues, go on in the fault
// context's resume routine as if the instruction at its instruction address had called it, with
// its frame pointer as the frame link, on the fault's stack or at the resume stack's top when
// there is one.
void ResumeInRoutine(const FaultContext& fault, CONTEXT& context);

// Goes on in the routine, never to come back, as if the instruction at address had called it in
// the routine whose frame that is: the routine's frame record links to frame and holds address,
// and its stack ends at stackTop (rounded down to the call alignment).
extern "C" [[noreturn]] void EnterRoutineAsCalledFrom(void (*routine)(), std::uintptr_t address,
                                                      std::uintptr_t frame,
                                                      std::uintptr_t stackTop);
