#pragma once
// The entry into the run on x86-64 (run_entry.h).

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
