#pragma once
// Entering the run: CallWithFrameLinkZero (routine) calls the routine with a frame link of 0, on
// a freshly aligned stack pointer, so that a walk up the frame links ends at the routine. The
// routine must not return. It is always inline, so that the return address lies in the routine
// that calls it, on the instruction after the call. Each processor has this header in its folder
// of arch/, found through the include path; this is x86-64's.

[[noreturn, gnu::always_inline]] inline void CallWithFrameLinkZero(void (*routine)()) {
  asm volatile(
      "andq $-16, %%rsp\n\t"
      "xorl %%ebp, %%ebp\n\t"
      "call *%0\n\t"
      "ud2"
      :
      : "r"(routine)
      : "memory");
  __builtin_unreachable();
}
