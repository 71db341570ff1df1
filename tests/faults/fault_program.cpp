// Starts like the checker and then meets the fault named by its one argument, in a routine of
// its own called from the run, so that the report's addresses can be named. The error hook
// writes the x87 unit's status and control words to standard error as the run fails.

#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "platform/command_line.h"
#include "platform/extended_real.h"
#include "platform/fpu.h"
#include "process/arguments.h"
#include "process/process_state.h"
#include "process/run_errors.h"
#include "process/start_up.h"

volatile int dividend = 1;
volatile int zeroDivisor = 0;
int* volatile nullPointer = nullptr;
volatile ExtendedReal extendedZero = 0;
volatile ExtendedReal extendedMinusOne = -1;
// The largest finite extended real, far beyond the double range.
volatile ExtendedReal extendedHuge = ExtendedFromBits(0x7FFE, 0xFFFFFFFFFFFFFFFF);
volatile double storedDouble = 0;

// Called before and after each fault, so that the fault lies in the middle of a routine that
// calls: the compiler gives a routine that calls nothing and keeps nothing on the stack no frame
// record, and its instruction scheduling may run a first or last instruction that faults before
// the frame record is set up or after it is undone. Either would begin the walk one routine
// further up.
[[gnu::noinline]] void AroundFault() {
  asm volatile("");
}

[[gnu::noinline]] void DivideByZero() {
  AroundFault();
  zeroDivisor = dividend / zeroDivisor;
  AroundFault();
}

[[gnu::noinline]] void DereferenceNull() {
  AroundFault();
  *nullPointer = 1;
  AroundFault();
}

[[gnu::noinline]] void StoreTooLarge() {
  AroundFault();
  storedDouble = StoreDouble(extendedHuge);
  AroundFault();
}

[[gnu::noinline]] void DivideRealByZero() {
  AroundFault();
  storedDouble = StoreDouble(ExtendedReal(1) / extendedZero);
  AroundFault();
}

[[gnu::noinline]] void RootOfMinusOne() {
  AroundFault();
  storedDouble = StoreDouble(SquareRoot(extendedMinusOne));
  AroundFault();
}

[[gnu::noinline]] void IllegalInstruction() {
  AroundFault();
  asm volatile("ud2");
  AroundFault();
}

[[gnu::noinline]] void Breakpoint() {
  AroundFault();
  asm volatile("int3");
  AroundFault();
}

[[gnu::noinline]] void SendSegmentationSignal() {
  raise(SIGSEGV);
}

#pragma GCC diagnostic ignored "-Winfinite-recursion"
[[gnu::noinline]] int Recurse(int depth) {
  volatile char frame[256];
  frame[0] = static_cast<char>(depth);
  return Recurse(depth + 1) + frame[0];
}

// The stack runs out after a few thousand frames, whatever the limit of the shell.
[[gnu::noinline]] void OverflowStack() {
  rlimit limit;
  getrlimit(RLIMIT_STACK, &limit);
  limit.rlim_cur = 1 << 20;
  setrlimit(RLIMIT_STACK, &limit);
  Recurse(0);
}

// Fails 300 frames above the run.
[[gnu::noinline]] void FailDeep(int depth) {
  if (depth == 0) FailRunHere(204);
  FailDeep(depth - 1);
}

void WriteFpuState(std::uint32_t, std::uintptr_t, std::uintptr_t) {
  const std::uint16_t status = FpuStatusWord();
  std::uint16_t control = FpuControlWord();
  // Bit 6 of the control word is reserved, and the unit reads it back as set whatever was loaded.
  control &= ~0x0040;
  char line[64];
  const int length = std::snprintf(line, sizeof line, "x87 status %04X control %04X\n", status,
                                   static_cast<unsigned>(control));
  if (write(STDERR_FILENO, line, static_cast<std::size_t>(length)) < 0) return;
}

[[noreturn]] void RunFault() {
  ConsoleProgram = true;
  InitialiseModules();
  ErrorHook = WriteFpuState;
  const ShortText argument = ArgumentText(1);
  const std::string_view fault = View(argument);
  if (fault == "divide") DivideByZero();
  if (fault == "null") DereferenceNull();
  if (fault == "store") StoreTooLarge();
  if (fault == "real-divide") DivideRealByZero();
  if (fault == "root") RootOfMinusOne();
  if (fault == "illegal") IllegalInstruction();
  if (fault == "breakpoint") Breakpoint();
  if (fault == "sent") SendSegmentationSignal();
  if (fault == "stack") OverflowStack();
  if (fault == "deep") FailDeep(300);
  EndRun(99);
}

int main(int argumentCount, char** arguments) {
  RecordProcessArguments(argumentCount, arguments);
  ProcessEntry(RunFault);
}
