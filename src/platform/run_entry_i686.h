#pragma once
// The entry into the run on 32-bit x86 (run_entry.h).

[[noreturn, gnu::always_inline]] inline void CallWithFrameLinkZero(void (*routine)()) {
  asm volatile(
      "andl $-16, %%esp\n\t"
      "xorl %%ebp, %%ebp\n\t"
      "call *%0\n\t"
      "ud2"
      :
      : "r"(routine)
      : "memory");
  __builtin_unreachable();
}
