#pragma once
// Frame records on x86 with frame pointers kept (64-bit or 32-bit): the frame pointer of a
// routine points at its record, which holds the caller's frame pointer (the frame link) and, next
// to it, the return address into the caller.

#include <cstdint>

struct FrameRecord {
  std::uintptr_t link;
  std::uintptr_t returnAddress;
};

inline const FrameRecord& FrameAt(std::uintptr_t frame) {
  return *reinterpret_cast<const FrameRecord*>(frame);
}

// The bytes below the stack pointer that a routine may use without moving it; a routine entered
// from the outside must leave them alone. The 32-bit ABI has none.
#if defined(__x86_64__)
inline constexpr std::uintptr_t RedZoneSize = 128;
#else
inline constexpr std::uintptr_t RedZoneSize = 0;
#endif

// The stack pointer is a multiple of this at every call instruction.
inline constexpr std::uintptr_t StackAlignment = 16;

// Calls the routine with a frame link of 0, on a freshly aligned stack pointer, so that a walk up
// the frame links ends at the routine. The routine must not return. Always inline, so that the
// return address lies in the routine that calls this, on the instruction after the call.
[[noreturn, gnu::always_inline]] inline void CallWithFrameLinkZero(void (*routine)()) {
#if defined(__x86_64__)
  asm volatile(
      "andq $-16, %%rsp\n\t"
      "xorl %%ebp, %%ebp\n\t"
      "call *%0\n\t"
      "ud2"
      :
      : "r"(routine)
      : "memory");
#else
  asm volatile(
      "andl $-16, %%esp\n\t"
      "xorl %%ebp, %%ebp\n\t"
      "call *%0\n\t"
      "ud2"
      :
      : "r"(routine)
      : "memory");
#endif
  __builtin_unreachable();
}
