#include "process/program_start.h"

#include "extended/floating_point_unit.h"
#include "outermost_call.h"
#include "platform/os_faults.h"
#include "platform/os_files.h"
#include "platform/os_process.h"
#include "process/faults.h"

bool ConsoleProgram = false;

void ProcessEntry(void (*run)()) {
  // Before anything can be written: a refused write fails the run, it does not end the process.
  MakeRefusedWritesFail();
  ConsoleProgram = true;
  InstallFaultHandler(FaultFilter);
  // The fault filter handles only faults on this stack.
  StartStackSegment = CurrentStackSegment();
  // The run computes under the control word of the run, with its three traps.
  ResetFpu(DefaultFpuControl);
  // The run's frame record links to 0, which ends every walk up the frames there; the call lies
  // in this routine, whose return point is the walk's last line.
  CallWithFrameLinkZero(run);
}

void StartProgram(int argumentCount, char** arguments, void (*run)()) {
  RecordProcessArguments(argumentCount, arguments);
  ProcessEntry(run);
}
