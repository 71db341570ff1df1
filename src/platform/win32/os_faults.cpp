// Processor faults through the process's top-level exception filter, SetUnhandledExceptionFilter,
// with the platform's EXCEPTION_POINTERS; the context record's registers are the processor's
// (fault_context_PROCESSOR.cpp).

#include "platform/os_faults.h"

#include <cstdint>

#include "platform/win32/fault_context.h"
#include "platform/win32/windows_api.h"

namespace {
FaultHandler installedHandler = nullptr;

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
  fault.instructionAddress = InstructionPointerAt(context);
  fault.framePointer = FramePointerAt(context);
  fault.stackSegment = StackSegmentAt(context);
  if (fault.fault == ProcessorFault::kAccessViolation && record.NumberParameters >= 2) {
    fault.writeAccess = record.ExceptionInformation[0] == 1;
    fault.accessedAddress = record.ExceptionInformation[1];
  }
  return fault;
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

// The handler is called here and now, as the filter would call it for the processor's fault.
void RaiseFault(ProcessorFault fault, std::uintptr_t address, std::uintptr_t frame) {
  FaultContext context = {};
  context.fault = fault;
  context.instructionAddress = address;
  context.framePointer = frame;
  context.stackSegment = CurrentStackSegment();
  if (installedHandler != nullptr && installedHandler(context) == FaultAnswer::kContinue) {
    // What this routine has on the stack is not needed any more: the routine goes on below it.
    const std::uintptr_t resumeTop =
        context.resumeStackTop != 0 ? context.resumeStackTop
                                    : reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
    EnterRoutineAsCalledFrom(context.resumeRoutine, address, frame, resumeTop);
  }
  // Left to the platform: the exception of the fault, which nothing handles any more.
  DWORD code = STATUS_FLOAT_OVERFLOW;
  for (const NamedFault& named : kNamedFaults) {
    if (named.fault == fault) code = named.code;
  }
  RaiseException(code, EXCEPTION_NONCONTINUABLE, 0, nullptr);
}
