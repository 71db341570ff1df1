#include "process/faults.h"

#include <cstdint>

#include "extended/floating_point_unit.h"
#include "platform/frame_records.h"
#include "process/process_state.h"
#include "process/run_errors.h"

namespace {
struct FaultRow {
  DWORD exceptionCode;
  std::uint8_t errorNumber;
  bool resetFpu;  // the floating-point faults leave the unit to be reset before the run fails
};

// The faults that become run-time errors; every other exception is left to the platform.
constexpr FaultRow kFaultTable[] = {
    {STATUS_SINGLE_STEP, 217, false},           {STATUS_ACCESS_VIOLATION, 216, false},
    {STATUS_IN_PAGE_ERROR, 217, false},         {STATUS_ILLEGAL_INSTRUCTION, 217, false},
    {STATUS_ARRAY_BOUNDS_EXCEEDED, 201, false}, {STATUS_FLOAT_DENORMAL_OPERAND, 216, true},
    {STATUS_FLOAT_DIVIDE_BY_ZERO, 200, true},   {STATUS_FLOAT_INVALID_OPERATION, 207, true},
    {STATUS_FLOAT_OVERFLOW, 205, true},         {STATUS_FLOAT_STACK_CHECK, 207, true},
    {STATUS_FLOAT_UNDERFLOW, 206, true},        {STATUS_INTEGER_DIVIDE_BY_ZERO, 200, false},
    {STATUS_INTEGER_OVERFLOW, 215, false},      {STATUS_PRIVILEGED_INSTRUCTION, 217, false},
    {STATUS_STACK_OVERFLOW, 202, false},
};

const FaultRow* FindFault(DWORD exceptionCode) {
  for (const FaultRow& row : kFaultTable) {
    if (row.exceptionCode == exceptionCode) return &row;
  }
  return nullptr;
}

// After a stack overflow nothing more fits on the program's stack: FaultResume and the exit
// sequence run on this one, their frames still linked to the frame of the fault.
alignas(StackAlignment) unsigned char reserveStack[64 * 1024];
}  // namespace

LONG WINAPI FaultFilter(EXCEPTION_POINTERS* information) {
  EXCEPTION_RECORD& record = *information->ExceptionRecord;
  CONTEXT& context = *information->ContextRecord;

  // Step 1: only a fault on the program's own stack has a frame to fail in.
  const std::uintptr_t frame = context.SegSs == StartStackSegment ? FramePointerOf(context) : 0;

  // Steps 2 to 4: a fault outside the table, without a frame, or beyond the pending limit is
  // left to the platform.
  const FaultRow* row = FindFault(record.ExceptionCode);
  if (row == nullptr) return EXCEPTION_CONTINUE_SEARCH;
  if (frame == 0) return EXCEPTION_CONTINUE_SEARCH;
  if (PendingFaults.count == PendingFaultStack::kCapacity) return EXCEPTION_CONTINUE_SEARCH;

  // Step 5
  PendingFaults.entries[PendingFaults.count++] = {InstructionPointerOf(context), row->errorNumber,
                                                  row->resetFpu};

  // Step 6: an overflowed stack has no room left at all.
  const std::uintptr_t stackTop =
      record.ExceptionCode == STATUS_STACK_OVERFLOW
          ? reinterpret_cast<std::uintptr_t>(reserveStack + sizeof reserveStack)
          : 0;
  ResumeAsCalledFrom(context, FaultResume, stackTop);
  record.ExceptionCode = 0;

  // Step 7
  return EXCEPTION_CONTINUE_EXECUTION;
}

void FaultResume() {
  // Step 1: this routine's frame record links to the frame that was running at the fault.
  const std::uintptr_t frame =
      FrameAt(reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0))).link;

  // Step 2
  if (PendingFaults.count > 0) --PendingFaults.count;
  const PendingFault fault = PendingFaults.entries[PendingFaults.count];

  // Step 3: the unit still holds the fault's exception, which the next waiting floating-point
  // instruction would raise again.
  if (fault.resetFpu) ResetFpu(DefaultFpuControl);

  // Step 4
  FailRun(fault.errorNumber, fault.address, frame);
}
