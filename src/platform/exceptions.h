#pragma once
// The process's top-level exception filter. On Windows it is the platform's own, with its
// exception record and its context record of the 32-bit registers. POSIX has none: the stand-in
// catches the signals of processor faults on an alternate stack, describes each fault as an
// exception record and a context record, and asks the filter. When the filter answers
// EXCEPTION_CONTINUE_EXECUTION the thread resumes with the context as the filter left it;
// otherwise the signal takes its default action, as if no handler had been there.

#include <cstdint>

#include "platform/win32_types.h"

#if defined(_WIN32)

// The registers of the fault's context that the fault handling reads.
inline std::uintptr_t InstructionPointerOf(const CONTEXT& context) {
  return context.Eip;
}
inline std::uintptr_t FramePointerOf(const CONTEXT& context) {
  return context.Ebp;
}

#else

using DWORD64 = std::uint64_t;
using ULONG_PTR = std::uintptr_t;

// The exception codes that the stand-in gives to processor faults.
inline constexpr DWORD STATUS_BREAKPOINT = 0x80000003u;
inline constexpr DWORD STATUS_SINGLE_STEP = 0x80000004u;
inline constexpr DWORD STATUS_ACCESS_VIOLATION = 0xC0000005u;
inline constexpr DWORD STATUS_IN_PAGE_ERROR = 0xC0000006u;
inline constexpr DWORD STATUS_ILLEGAL_INSTRUCTION = 0xC000001Du;
inline constexpr DWORD STATUS_ARRAY_BOUNDS_EXCEEDED = 0xC000008Cu;
inline constexpr DWORD STATUS_FLOAT_DENORMAL_OPERAND = 0xC000008Du;
inline constexpr DWORD STATUS_FLOAT_DIVIDE_BY_ZERO = 0xC000008Eu;
inline constexpr DWORD STATUS_FLOAT_INEXACT_RESULT = 0xC000008Fu;
inline constexpr DWORD STATUS_FLOAT_INVALID_OPERATION = 0xC0000090u;
inline constexpr DWORD STATUS_FLOAT_OVERFLOW = 0xC0000091u;
inline constexpr DWORD STATUS_FLOAT_STACK_CHECK = 0xC0000092u;
inline constexpr DWORD STATUS_FLOAT_UNDERFLOW = 0xC0000093u;
inline constexpr DWORD STATUS_INTEGER_DIVIDE_BY_ZERO = 0xC0000094u;
inline constexpr DWORD STATUS_INTEGER_OVERFLOW = 0xC0000095u;
inline constexpr DWORD STATUS_PRIVILEGED_INSTRUCTION = 0xC0000096u;
inline constexpr DWORD STATUS_STACK_OVERFLOW = 0xC00000FDu;

inline constexpr DWORD EXCEPTION_MAXIMUM_PARAMETERS = 15;

struct EXCEPTION_RECORD {
  DWORD ExceptionCode;
  DWORD ExceptionFlags;
  EXCEPTION_RECORD* ExceptionRecord;  // a nested exception; always null here
  void* ExceptionAddress;             // the instruction that faulted
  DWORD NumberParameters;
  // For an access violation: 1 for a write, 0 for a read, then the address that was accessed.
  ULONG_PTR ExceptionInformation[EXCEPTION_MAXIMUM_PARAMETERS];
};

// The thread's integer registers at the fault, and its code and stack segment selectors.
struct CONTEXT {
  DWORD64 Rax, Rcx, Rdx, Rbx, Rsp, Rbp, Rsi, Rdi;
  DWORD64 R8, R9, R10, R11, R12, R13, R14, R15;
  DWORD64 Rip;
  DWORD EFlags;
  std::uint16_t SegCs;
  std::uint16_t SegSs;
};

struct EXCEPTION_POINTERS {
  EXCEPTION_RECORD* ExceptionRecord;
  CONTEXT* ContextRecord;
};

// The filter's answers.
inline constexpr LONG EXCEPTION_CONTINUE_SEARCH = 0;
inline constexpr LONG EXCEPTION_CONTINUE_EXECUTION = -1;

using LPTOP_LEVEL_EXCEPTION_FILTER = LONG (*)(EXCEPTION_POINTERS* information);

// Installs the filter and returns the one it replaces. No filter (null) removes the handling, so
// that every fault takes the platform's default action again.
LPTOP_LEVEL_EXCEPTION_FILTER SetUnhandledExceptionFilter(LPTOP_LEVEL_EXCEPTION_FILTER filter);

// The registers of the fault's context that the fault handling reads.
inline std::uintptr_t InstructionPointerOf(const CONTEXT& context) {
  return context.Rip;
}
inline std::uintptr_t FramePointerOf(const CONTEXT& context) {
  return context.Rbp;
}

// Raises the exception as the processor raises a fault: the filter sees it with the code given
// and with the instruction pointer and frame pointer of its context at address and frame, as if
// the instruction at address, in the routine whose frame that is, had faulted. Software that
// finds a fault the processor would have trapped on (the software floating-point unit) ends the
// run through it. Without a filter, or when the filter leaves it to the platform, the process
// ends by the signal of a floating-point fault.
void RaiseFault(DWORD exceptionCode, std::uintptr_t address, std::uintptr_t frame);

#endif

// Makes the thread, once the filter has answered EXCEPTION_CONTINUE_EXECUTION, go on in the
// routine as if the instruction at the context's instruction pointer had called it: the
// routine's frame record then links to the fault's frame and holds the fault's address. The
// routine runs on the fault's own stack, below what the faulting routine uses, or, when stackTop
// is not 0, on the stack that ends there (for a fault that has used up its stack).
void ResumeAsCalledFrom(CONTEXT& context, void (*routine)(), std::uintptr_t stackTop);

// The selector in the stack segment register.
inline std::uint32_t CurrentStackSegment() {
  std::uint16_t selector;
  asm volatile("movw %%ss, %0" : "=r"(selector));
  return selector;
}
