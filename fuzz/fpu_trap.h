#pragma once
// Runs a call of the product under the control word of a real run (0x1332: invalid operation,
// division by zero and overflow trap) and tells whether it trapped. The fuzzers themselves run
// under the default word, where an overflow would only give an infinity: a power of ten that
// never traps would then run on for up to 2^31 multiplications, and a trap that must come could
// not be seen.

#include <csetjmp>
#include <csignal>
#include <cstdint>

namespace fuzz_support {

inline constexpr std::uint16_t kRunControlWord = 0x1332;
inline constexpr std::uint16_t kDefaultControlWord = 0x037F;

// The flags of earlier masked exceptions are cleared first: loading a word that unmasks a flag
// already set would trap at the next floating-point instruction. Neither instruction touches the
// register stack, so no value in it is lost.
inline void LoadControlWord(std::uint16_t controlWord) {
  asm volatile("fnclex\n\tfldcw %0" : : "m"(controlWord) : "memory");
}

inline sigjmp_buf TrapReturn;

// The kernel gives the handler a fresh floating-point state, and jumping out keeps it.
inline void ReturnFromTrap(int) {
  siglongjmp(TrapReturn, 1);
}

// libFuzzer installs its own handler for the signal after start-up, so ours is put back before
// every guarded call. The call goes through a pointer, so no value of the caller is held in the
// register stack across it.
template <typename Call>
bool RunsWithoutTrap(Call&& call) {
  struct sigaction action = {};
  action.sa_handler = ReturnFromTrap;
  sigemptyset(&action.sa_mask);
  sigaction(SIGFPE, &action, nullptr);
  if (sigsetjmp(TrapReturn, 1) != 0) {
    LoadControlWord(kDefaultControlWord);
    return false;
  }
  LoadControlWord(kRunControlWord);
  void (*volatile invoke)(Call&) = [](Call& guarded) { guarded(); };
  invoke(call);
  LoadControlWord(kDefaultControlWord);
  return true;
}

}  // namespace fuzz_support
