// Starts like the checker and then meets the fault named by its one argument, in a routine of
// its own called from the run, so that the report's addresses can be named: the faults of the
// processor's own instructions (processor_faults_*.cpp), and those that every processor meets.
// Where the processor's floating-point unit takes part, the error hook writes its status and
// control words to standard error as the run fails.

#ifndef _WIN32
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>

#include <filesystem>
#include <string>
#endif
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <string_view>

#include "faults/processor_faults.h"
#include "platform/os_process.h"
#include "process/arguments.h"
#include "process/exit_sequence.h"
#include "process/program_start.h"
#include "process/run_errors.h"
#include "process/system_set_up.h"

int* volatile nullPointer = nullptr;

[[gnu::noinline]] void DereferenceNull() {
  AroundFault();
  *nullPointer = 1;
  AroundFault();
}

// On Windows raise() runs the C run-time's own signal handling and meets no exception filter.
#ifndef _WIN32
[[gnu::noinline]] void SendSegmentationSignal() {
  raise(SIGSEGV);
}

volatile unsigned char sink = 0;

// Reads the mapped page of an empty file: the page lies beyond the file's end, a bus error.
[[gnu::noinline]] void ReadPastEndOfFile() {
  std::string name = (std::filesystem::temp_directory_path() / "checker-bus-XXXXXX").string();
  const int descriptor = mkstemp(name.data());
  if (descriptor < 0) return;
  unlink(name.c_str());
  void* page = mmap(nullptr, 4096, PROT_READ, MAP_SHARED, descriptor, 0);
  close(descriptor);
  if (page == MAP_FAILED) return;
  AroundFault();
  sink = *static_cast<volatile unsigned char*>(page);
  AroundFault();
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

[[noreturn]] void RunFault() {
  ConsoleProgram = true;
  InitialiseModules();
  ShowFloatingPointStateAtFailure();
  const ShortText argument = ArgumentText(1);
  const std::string_view fault = View(argument);
  for (const ProcessorFaultRoutine& routine : ProcessorFaultRoutines()) {
    if (fault == routine.name) routine.routine();
  }
  if (fault == "null") DereferenceNull();
#ifndef _WIN32
  if (fault == "sent") SendSegmentationSignal();
  if (fault == "bus") ReadPastEndOfFile();
#endif
  if (fault == "stack") OverflowStack();
  if (fault == "deep") FailDeep(300);
  EndRun(99);
}

int main(int argumentCount, char** arguments) {
  RecordProcessArguments(argumentCount, arguments);
  ProcessEntry(RunFault);
}
