// The software unit's control and status words, and the end of the run for an exception that
// the control word leaves unmasked.

#include "extended/soft_extended_parts.h"
#include "platform/exceptions.h"
#include "platform/frame_records.h"

namespace soft_extended {

UnitState Unit = {kStartingControlWord, 0};

void Trap(std::uint16_t unmaskedExceptions, const void* returnAddress, const void* operationFrame) {
  // The exceptions in the unit's order of priority, each with the fault that reports it.
  struct Fault {
    std::uint16_t exception;
    DWORD code;
  };
  static constexpr Fault kFaults[] = {
      {kInvalidOperation, STATUS_FLOAT_INVALID_OPERATION},
      {kDenormalOperand, STATUS_FLOAT_DENORMAL_OPERAND},
      {kDivisionByZero, STATUS_FLOAT_DIVIDE_BY_ZERO},
      {kOverflow, STATUS_FLOAT_OVERFLOW},
      {kUnderflow, STATUS_FLOAT_UNDERFLOW},
      {kInexactResult, STATUS_FLOAT_INEXACT_RESULT},
  };
  DWORD code = STATUS_FLOAT_INEXACT_RESULT;
  for (const Fault& fault : kFaults) {
    if ((unmaskedExceptions & fault.exception) != 0) {
      code = fault.code;
      break;
    }
  }
  // The fault lies where the operation returns to, in the frame of the routine that called it.
  const std::uintptr_t frame = FrameAt(reinterpret_cast<std::uintptr_t>(operationFrame)).link;
  RaiseFault(code, reinterpret_cast<std::uintptr_t>(returnAddress), frame);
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
