// The software unit's control and status words, and the end of the run for an exception that
// the control word leaves unmasked.

#include "extended/soft_extended_parts.h"
#include "platform/frame_records.h"
#include "platform/os_faults.h"

namespace soft_extended {

UnitState Unit = {kStartingControlWord, 0};

void Trap(std::uint16_t unmaskedExceptions, const void* returnAddress, const void* operationFrame) {
  // The exceptions in the unit's order of priority, each with the fault that reports it.
  struct Fault {
    std::uint16_t exception;
    ProcessorFault fault;
  };
  static constexpr Fault kFaults[] = {
      {kInvalidOperation, ProcessorFault::kFloatInvalidOperation},
      {kDenormalOperand, ProcessorFault::kFloatDenormalOperand},
      {kDivisionByZero, ProcessorFault::kFloatDivideByZero},
      {kOverflow, ProcessorFault::kFloatOverflow},
      {kUnderflow, ProcessorFault::kFloatUnderflow},
      {kInexactResult, ProcessorFault::kFloatInexactResult},
  };
  ProcessorFault raised = ProcessorFault::kFloatInexactResult;
  for (const Fault& fault : kFaults) {
    if ((unmaskedExceptions & fault.exception) != 0) {
      raised = fault.fault;
      break;
    }
  }
  // The fault lies where the operation returns to, in the frame of the routine that called it.
  const std::uintptr_t frame = FrameAt(reinterpret_cast<std::uintptr_t>(operationFrame)).link;
  RaiseFault(raised, reinterpret_cast<std::uintptr_t>(returnAddress), frame);
  // Only a process that ignores the fault's signal comes back here; the result of the operation
  // must not be used, as the unit's trap would not let it be, so the process stops here.
  __builtin_trap();
}

}  // namespace soft_extended

using soft_extended::Unit;

void SoftFpuReset(std::uint16_t controlWord) {
  Unit.controlWord = static_cast<std::uint16_t>((controlWord & 0x1F3F) | 0x0040);
  Unit.statusWord = 0;
}

std::uint16_t SoftFpuControlWord() {
  return Unit.controlWord;
}

std::uint16_t SoftFpuStatusWord() {
  return Unit.statusWord;
}
