// Processor faults through the process's top-level exception filter, SetUnhandledExceptionFilter,
// with the platform's EXCEPTION_POINTERS and the 32-bit x86 context record.
//
// RaiseFault is not provided here: only the software floating-point unit raises faults, and the
// 32-bit builds compute with the x87 unit itself.

#include <cstdint>

#include "platform/os_faults.h"
#include "platform/win32/windows_api.h"

namespace {
FaultHandler installedHandler = nullptr;

// The stack pointer is a multiple of this at every call instruction.
constexpr std::uintptr_t kStackAlignment = 16;

struct NamedFault {
  DWORD code;
  ProcessorFault fault;
};
constexpr NamedFault kNamedFaults[] = {
    {STATUS_SINGLE_STEP, ProcessorFault::kSingleStep},
    {STATUS_BREAKPOINT, ProcessorFault::kBreakpoint},
    {STATUS_ACCESS_VIOLATION, ProcessorFault::kAccessViolation},
    {STATUS_IN_PAGE_ERROR, ProcessorFault::kInPageError},
    {STATUS_ILLEGAL_INSTRUCTION, ProcessorFault::kIllegalInstruction},
    {STATUS_PRIVILEGED_INSTRUCTION, ProcessorFault::kPrivilegedInstruction},
    {STATUS_ARRAY_BOUNDS_EXCEEDED, ProcessorFault::kArrayBoundsExceeded},
    {STATUS_FLOAT_DENORMAL_OPERAND, ProcessorFault::kFloatDenormalOperand},
    {STATUS_FLOAT_DIVIDE_BY_ZERO, ProcessorFault::kFloatDivideByZero},
    {STATUS_FLOAT_INEXACT_RESULT, ProcessorFault::kFloatInexactResult},
    {STATUS_FLOAT_INVALID_OPERATION, ProcessorFault::kFloatInvalidOperation},
    {STATUS_FLOAT_OVERFLOW, ProcessorFault::kFloatOverflow},
    {STATUS_FLOAT_STACK_CHECK, ProcessorFault::kFloatStackCheck},
    {STATUS_FLOAT_UNDERFLOW, ProcessorFault::kFloatUnderflow},
    {STATUS_INTEGER_DIVIDE_BY_ZERO, ProcessorFault::kIntegerDivideByZero},
    {STATUS_INTEGER_OVERFLOW, ProcessorFault::kIntegerOverflow},
    {STATUS_STACK_OVERFLOW, ProcessorFault::kStackOverflow},
};

ProcessorFault FaultOfCode(DWORD code) {
  for (const NamedFault& named : kNamedFaults) {
    if (named.code == code) return named.fault;
  }
  return ProcessorFault::kOther;
}

FaultContext DescribeFault(const EXCEPTION_RECORD& record, const CONTEXT& context) {
  FaultContext fault = {};
  fault.fault = FaultOfCode(record.ExceptionCode);
  fault.instructionAddress = context.Eip;
  fault.framePointer = context.Ebp;
  fault.stackSegment = context.SegSs;
  if (fault.fault == ProcessorFault::kAccessViolation && record.NumberParameters >= 2) {
    fault.writeAccess = record.ExceptionInformation[0] == 1;
    fault.accessedAddress = record.ExceptionInformation[1];
  }
  return fault;
}
}  // namespace

// What ResumeCalledRoutine pushes and where it jumps, set by the filter just before it answers.
// Nothing runs between the answer and the resumption, so one pair serves every fault.
extern "C" {
std::uintptr_t ResumeReturnAddress;
std::uintptr_t ResumeRoutine;
void ResumeCalledRoutine();
}

// As a call from the fault's address would: the return address goes below the stack pointer, and
// the routine starts with every other register as it was at the fault.
asm(R"(
    .text
    .globl _ResumeCalledRoutine
_ResumeCalledRoutine:
    pushl _ResumeReturnAddress
    jmp *_ResumeRoutine
)");

namespace {
// The platform runs the filter on the faulting thread's own stack, right below the fault's stack
// pointer, where it keeps the exception record and the context too; nothing may be written there
// while the filter runs. So the return address is pushed only after the platform has let go of
// that stack, by the few instructions of ResumeCalledRoutine, which the context resumes in.
void ResumeInRoutine(const FaultContext& fault, CONTEXT& context) {
  context.Ebp = fault.framePointer;
  if (fault.resumeStackTop != 0) {
    // Another stack is not in use, so the return address can be pushed onto it at once.
    std::uintptr_t stackPointer = fault.resumeStackTop & ~(kStackAlignment - 1);
    stackPointer -= sizeof(std::uintptr_t);
    *reinterpret_cast<std::uintptr_t*>(stackPointer) = fault.instructionAddress;
    context.Esp = stackPointer;
    context.Eip = reinterpret_cast<std::uintptr_t>(fault.resumeRoutine);
    return;
  }
  ResumeReturnAddress = fault.instructionAddress;
  ResumeRoutine = reinterpret_cast<std::uintptr_t>(fault.resumeRoutine);
  context.Eip = reinterpret_cast<std::uintptr_t>(ResumeCalledRoutine);
}

LONG WINAPI FilterThroughHandler(EXCEPTION_POINTERS* information) {
  EXCEPTION_RECORD& record = *information->ExceptionRecord;
  CONTEXT& context = *information->ContextRecord;
  if (installedHandler == nullptr) return EXCEPTION_CONTINUE_SEARCH;
  FaultContext fault = DescribeFault(record, context);
  if (installedHandler(fault) != FaultAnswer::kContinue) return EXCEPTION_CONTINUE_SEARCH;
  ResumeInRoutine(fault, context);
  // The thread no longer goes on at the fault, so the record no longer describes one being
  // raised: with its code cleared, nothing that looks at the record after the filter takes the
  // fault for one still to be handled.
  record.ExceptionCode = 0;
  return EXCEPTION_CONTINUE_EXECUTION;
}
}  // namespace

FaultHandler InstallFaultHandler(FaultHandler handler) {
  const FaultHandler previous = installedHandler;
  installedHandler = handler;
  SetUnhandledExceptionFilter(handler != nullptr ? FilterThroughHandler : nullptr);
  return previous;
}

std::uint32_t CurrentStackSegment() {
  std::uint16_t selector;
  asm volatile("movw %%ss, %0" : "=r"(selector));
  return selector;
}
