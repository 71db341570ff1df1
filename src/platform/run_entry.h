#pragma once
// Entering the run: CallWithFrameLinkZero (routine) calls the routine with a frame link of 0, on
// a freshly aligned stack pointer, so that a walk up the frame links ends at the routine. The
// routine must not return. It is always inline, so that the return address lies in the routine
// that calls it, on the instruction after the call. Its instructions are the processor's own, in
// the run_entry_PROCESSOR.h that the build names.

#include CHECKER_RUN_ENTRY_HEADER
