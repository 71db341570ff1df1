// Starts like the checker and then meets the fault named by its one argument, in a routine of
// its own called from the run, so that the report's addresses can be named. The error hook
// writes the x87 unit's status and control words to standard error as the run fails.

#ifndef _WIN32
#include <sys/resource.h>
#endif
#include <unistd.h>

#include <cfloat>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "extended/x87_unit.h"
#include "platform/os_process.h"
#include "process/arguments.h"
#include "process/exit_sequence.h"
#include "process/process_entry.h"
#include "process/run_errors.h"
#include "process/system_set_up.h"

volatile int dividend = 1;
volatile int zeroDivisor = 0;
int* volatile nullPointer = nullptr;

volatile long double x87Zero = 0;
volatile long double x87MinusOne = -1;
volatile long double x87Huge = LDBL_MAX;  // far beyond the double range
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
  storedDouble = X87StoreDouble(x87Huge);
  AroundFault();
}

[[gnu::noinline]] void DivideRealByZero() {
  AroundFault();
  storedDouble = X87StoreDouble(1 / x87Zero);
  AroundFault();
}

[[gnu::noinline]] void RootOfMinusOne() {
  AroundFault();
  storedDouble = X87StoreDouble(X87SquareRoot(x87MinusOne));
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

// On Windows raise() runs the C run-time's own signal handling and meets no exception filter.
#ifndef _WIN32
[[gnu::noinline]] void SendSegmentationSignal() {
  raise(SIGSEGV);
}
#endif

#pragma GCC diagnostic ignored "-Winfinite-recursion"
[[gnu::noinline]] int Recurse(int depth) {
  volatile char frame[256];
  frame[0] = static_cast<char>(depth);
  return Recurse(depth + 1) + frame[0];
}

// The stack runs out after a few thousand frames, whatever the limit of the shell.
// On Windows the image fixes the main thread's stack reserve, so there is no limit to lower.
[[gnu::noinline]] void OverflowStack() {
#ifndef _WIN32
  rlimit limit;
  getrlimit(RLIMIT_STACK, &limit);
  limit.rlim_cur = 1 << 20;
  setrlimit(RLIMIT_STACK, &limit);
#endif
  Recurse(0);
}

// Fails 300 frames above the run.
[[gnu::noinline]] void FailDeep(int depth) {
  if (depth == 0) FailRunHere(204);
  FailDeep(depth - 1);
}

void WriteFpuState(std::uint32_t, std::uintptr_t, std::uintptr_t) {
  std::uint16_t status, control;
  asm volatile("fnstsw %0\n\tfnstcw %1" : "=m"(status), "=m"(control));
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
#ifndef _WIN32
  if (fault == "sent") SendSegmentationSignal();
#endif
  if (fault == "stack") OverflowStack();
  if (fault == "deep") FailDeep(300);
  EndRun(99);
}

int main(int argumentCount, char** arguments) {
  RecordProcessArguments(argumentCount, arguments);
  ProcessEntry(RunFault);
}
