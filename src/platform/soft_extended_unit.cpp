// The software unit's control and status words, and the end of the run for an exception that
// the control word leaves unmasked.

#include <csignal>

#include "platform/soft_extended.h"

namespace {

struct SoftFpuState {
  std::uint16_t controlWord = kStartingControlWord;
  std::uint16_t statusWord = 0;
};

SoftFpuState Unit;

}  // namespace

void SoftFpuReset(std::uint16_t controlWord) {
  Unit.controlWord = controlWord;
  Unit.statusWord = 0;
}

std::uint16_t SoftFpuControlWord() {
  return Unit.controlWord;
}

std::uint16_t SoftFpuStatusWord() {
  return Unit.statusWord;
}

void SoftFpuSignal(std::uint16_t exceptions) {
  Unit.statusWord |= exceptions;
  if ((exceptions & ~Unit.controlWord & kAllExceptions) == 0) [[likely]]
    return;
  std::raise(SIGFPE);
}
