// Starts like the checker, loads the run's control word into the software unit, and then meets
// the unmasked exception named by its one argument, in a routine of its own called from the
// run, so that the report's addresses can be named. The error hook writes the software unit's
// status and control words to standard error as the run fails.

#include <unistd.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "extended/soft_extended.h"
#include "platform/os_process.h"
#include "process/arguments.h"
#include "process/exit_sequence.h"
#include "process/faults.h"
#include "process/program_start.h"
#include "process/run_errors.h"
#include "process/system_set_up.h"

SoftExtended softZero = 0;
SoftExtended softOne = 1;
SoftExtended softMinusOne = -1;
SoftExtended softHuge = SoftExtended::FromBits(0x7FFE, 0xFFFFFFFFFFFFFFFF);
SoftExtended softNaN = SoftExtended::FromBits(0x7FFF, 0xC000000000000000);
std::uint64_t signallingNaNBits = 0x7FF0000000000001;
volatile double storedDouble = 0;
volatile bool comparison = false;

// Called before and after each exception, so that it lies in the middle of a routine that calls.
[[gnu::noinline]] void AroundFault() {
  asm volatile("");
}

[[gnu::noinline]] void StoreTooLarge() {
  AroundFault();
  storedDouble = std::bit_cast<double>(SoftNarrowToDouble(softHuge));
  AroundFault();
}

[[gnu::noinline]] void MultiplyTooLarge() {
  AroundFault();
  softZero = softHuge * softHuge;
  AroundFault();
}

[[gnu::noinline]] void DivideByZero() {
  AroundFault();
  softOne = softOne / softZero;
  AroundFault();
}

[[gnu::noinline]] void RootOfMinusOne() {
  AroundFault();
  softOne = SoftSquareRoot(softMinusOne);
  AroundFault();
}

[[gnu::noinline]] void CompareNaN() {
  AroundFault();
  comparison = softNaN < softOne;
  AroundFault();
}

[[gnu::noinline]] void WidenSignallingNaN() {
  AroundFault();
  softOne = SoftExtended(std::bit_cast<double>(signallingNaNBits));
  AroundFault();
}

void WriteSoftFpuState(std::uint32_t, std::uintptr_t, std::uintptr_t) {
  char line[64];
  const int length = std::snprintf(line, sizeof line, "soft status %04X control %04X\n",
                                   SoftFpuStatusWord(), SoftFpuControlWord());
  if (write(STDERR_FILENO, line, static_cast<std::size_t>(length)) < 0) return;
}

[[noreturn]] void RunSoftFault() {
  ConsoleProgram = true;
  InitialiseModules();
  ErrorHook = WriteSoftFpuState;
  SoftFpuReset(DefaultFpuControl);
  const ShortText argument = ArgumentText(1);
  const std::string_view fault = View(argument);
  if (fault == "store") StoreTooLarge();
  if (fault == "multiply") MultiplyTooLarge();
  if (fault == "divide") DivideByZero();
  if (fault == "root") RootOfMinusOne();
  if (fault == "compare") CompareNaN();
  if (fault == "widen") WidenSignallingNaN();
  EndRun(99);
}

int main(int argumentCount, char** arguments) {
  RecordProcessArguments(argumentCount, arguments);
  ProcessEntry(RunSoftFault);
}
