#include "process/faults.h"

#include <cstdint>

#include "extended/floating_point_unit.h"
#include "platform/frame_records.h"
#include "platform/run_error_numbers.h"
#include "process/run_errors.h"

PendingFaultStack PendingFaults = {};
std::uint32_t StartStackSegment = 0;

namespace {
struct FaultRow {
  ProcessorFault fault;
  std::uint8_t errorNumber;
  bool resetFpu;  // the floating-point faults leave the unit to be reset before the run fails
};

// The faults that become run-time errors; every other fault is left to the platform. The
// denormal-operand and underflow faults are masked by the run's control word, so their rows
// apply only to a run that changes it.
constexpr FaultRow kFaultTable[] = {
    {ProcessorFault::kSingleStep, RunError::kOtherProcessorFault, false},
    {ProcessorFault::kAccessViolation, RunError::kAccessViolation, false},
    {ProcessorFault::kInPageError, RunError::kOtherProcessorFault, false},
    {ProcessorFault::kIllegalInstruction, RunError::kOtherProcessorFault, false},
    {ProcessorFault::kArrayBoundsExceeded, RunError::kArrayBounds, false},
    {ProcessorFault::kFloatDenormalOperand, RunError::kAccessViolation, true},
    {ProcessorFault::kFloatDivideByZero, RunError::kDivisionByZero, true},
    {ProcessorFault::kFloatInvalidOperation, RunError::kInvalidOperation, true},
    {ProcessorFault::kFloatOverflow, RunError::kFloatingOverflow, true},
    {ProcessorFault::kFloatStackCheck, RunError::kInvalidOperation, true},
    {ProcessorFault::kFloatUnderflow, RunError::kFloatingUnderflow, true},
    {ProcessorFault::kIntegerDivideByZero, RunError::kDivisionByZero, false},
    {ProcessorFault::kIntegerOverflow, RunError::kIntegerOverflow, false},
    {ProcessorFault::kPrivilegedInstruction, RunError::kOtherProcessorFault, false},
    {ProcessorFault::kStackOverflow, RunError::kStackOverflow, false},
};

const FaultRow* FindFault(ProcessorFault fault) {
  for (const FaultRow& row : kFaultTable) {
    if (row.fault == fault) return &row;
  }
  return nullptr;
}

// After a stack overflow nothing more fits on the program's stack: FaultResume and the exit
// sequence run on this one, their frames still linked to the frame of the fault.
alignas(StackAlignment) unsigned char reserveStack[64 * 1024];
}  // namespace

FaultAnswer FaultFilter(FaultContext& context) {
  // Only a fault on the program's own stack has a frame to fail in.
  const std::uintptr_t frame = context.stackSegment == StartStackSegment ? context.framePointer : 0;

  // A fault outside the table, without a frame, or beyond the pending limit is left to the
  // platform.
  const FaultRow* row = FindFault(context.fault);
  if (row == nullptr) return FaultAnswer::kLeaveToPlatform;
  if (frame == 0) return FaultAnswer::kLeaveToPlatform;
  if (PendingFaults.count == PendingFaultStack::kCapacity) return FaultAnswer::kLeaveToPlatform;

  PendingFaults.entries[PendingFaults.count++] = {context.instructionAddress, row->errorNumber,
                                                  row->resetFpu};

  // An overflowed stack has no room left at all: the rest of the run goes on on the reserve.
  const std::uintptr_t stackTop =
      context.fault == ProcessorFault::kStackOverflow
          ? reinterpret_cast<std::uintptr_t>(reserveStack + sizeof reserveStack)
          : 0;
  ResumeAsCalledFrom(context, FaultResume, stackTop);
  return FaultAnswer::kContinue;
}

void FaultResume() {
  // This routine's frame record links to the frame that was running at the fault.
  const std::uintptr_t frame =
      FrameAt(reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0))).link;

  // The fault pushed last is this one.
  if (PendingFaults.count > 0) --PendingFaults.count;
  const PendingFault fault = PendingFaults.entries[PendingFaults.count];

  // The unit still holds the fault's exception, which the next waiting floating-point
  // instruction would raise again.
  if (fault.resetFpu) ResetFpu(DefaultFpuControl);

  // The failure lies at the fault's address, in the frame that was running there.
  FailRun(fault.errorNumber, fault.address, frame);
}
