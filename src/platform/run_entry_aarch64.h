#pragma once
// The entry into the run on aarch64 (run_entry.h). The call leaves its return address in the link
// register, which the routine keeps in its frame record beside the frame link of 0; the stack
// pointer is always aligned on this processor.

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
