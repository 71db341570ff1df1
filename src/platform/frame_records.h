#pragma once
// Frame records, as every routine keeps them while frame pointers are kept: the frame pointer of
// a routine points at its record, which holds the caller's frame pointer (the frame link) and,
// next to it, the return address into the caller.

#include <cstdint>

struct FrameRecord {
  std::uintptr_t link;
  std::uintptr_t returnAddress;
};

inline const FrameRecord& FrameAt(std::uintptr_t frame) {
  return *reinterpret_cast<const FrameRecord*>(frame);
}

// The stack pointer is a multiple of this at every call instruction.
inline constexpr std::uintptr_t StackAlignment = 16;
