// The overflow that the x87 unit did not trap, raised as its trap would have raised it.

#include "extended/extended_real.h"

#if !EXTENDED_REAL_IN_SOFTWARE

#include "platform/frame_records.h"
#include "platform/os_faults.h"

void RaiseUntrappedOverflow() {
  // The fault lies where this returns to, in the frame of the routine that checked.
  const std::uintptr_t frame =
      FrameAt(reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0))).link;
  RaiseFault(ProcessorFault::kFloatOverflow,
             reinterpret_cast<std::uintptr_t>(__builtin_return_address(0)), frame);
  // Only a process whose handler left the fault to the platform, and survived its default
  // action, comes back here; the result must not be used, as the trap would not let it be.
  __builtin_trap();
}

#endif
