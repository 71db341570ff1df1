#pragma once
// What the fault signals need to know of the processor: the registers of a signal's context, the
// floating-point fault that a SIGFPE stands for, and how a thread is sent on into a routine. One
// fault_context_PROCESSOR.cpp beside this header answers it for each processor.

#include <signal.h>
#include <ucontext.h>

#include <cstdint>

#include "platform/os_faults.h"

std::uintptr_t InstructionPointerAt(const ucontext_t& context);
std::uintptr_t FramePointerAt(const ucontext_t& context);
std::uintptr_t StackPointerAt(const ucontext_t& context);

// The stack segment selector that the context was running on.
std::uint32_t StackSegmentAt(const ucontext_t& context);

// Whether the access that raised a SIGSEGV was a write.
bool AccessWasWrite(const ucontext_t& context);

// The arithmetic fault of a SIGFPE with this signal code; false for a code that names none.
bool ArithmeticFault(int signalCode, const ucontext_t& context, ProcessorFault& fault);

// Makes the signal's context, once the handler returns, go on in the fault context's resume
// routine as if the instruction at its instruction address had called it, with its frame pointer
// as the frame link: the return address is pushed below the stack pointer (past the bytes a
// routine may use there without moving it), or at the resume stack's top when there is one.
void ResumeInRoutine(const FaultContext& fault, ucontext_t& context);

// Goes on in the routine, never to come back, as if the instruction at address had called it in
// the routine whose frame that is: the routine's frame record links to frame and holds address,
// and its stack ends at stackTop (rounded down to the call alignment).
extern "C" [[noreturn]] void EnterRoutineAsCalledFrom(void (*routine)(), std::uintptr_t address,
                                                      std::uintptr_t frame,
                                                      std::uintptr_t stackTop);
