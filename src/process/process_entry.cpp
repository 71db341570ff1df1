#include "platform/exceptions.h"
#include "extended/floating_point_unit.h"
#include "platform/frame_records.h"
#include "process/faults.h"
#include "process/process_state.h"
#include "process/start_up.h"

void ProcessEntry(void (*run)()) {
  // Step 1
  ConsoleProgram = true;
  // Step 2
  SetUnhandledExceptionFilter(FaultFilter);
  // Step 3: the fault filter handles only faults on this stack.
  StartStackSegment = CurrentStackSegment();
  // Step 4
  ResetFpu(DefaultFpuControl);
  // Step 5: the run's frame record links to 0, which ends every walk up the frames there.
  CallWithFrameLinkZero(run);
}
