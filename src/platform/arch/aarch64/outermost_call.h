#pragma once
// Entering the run: CallWithFrameLinkZero (routine) calls the routine with a frame link of 0, on
// a freshly aligned stack pointer, so that a walk up the frame links ends at the routine. The
// routine must not return. It is always inline, so that the return address lies in the routine
// that calls it, on the instruction after the call. Each processor has this header in its folder
// of arch/, found through the include path; this is aarch64's. The call leaves its return address
// in the link register, which the routine keeps in its frame record beside the frame link of 0; the
// stack pointer is always aligned on this processor.

[[noreturn, gnu::always_inline]] inline void CallWithFrameLinkZero(void (*routine)()) {
  asm volatile(
      "mov x29, xzr\n\t"
      "blr %0\n\t"
      "udf #0"
      :
      : "r"(routine)
      : "x30", "memory");
  __builtin_unreachable();
}
