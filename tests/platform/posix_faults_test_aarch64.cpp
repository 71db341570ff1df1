// The faults of aarch64's own instructions under the fault handler: an undefined instruction and
// a breakpoint, and the kind of a failed access from the exception syndrome. Integer division by
// zero does not trap on this processor: it gives 0.

#include <gtest/gtest.h>
#include <signal.h>
#include <ucontext.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

#include "platform/fault_recording.h"
#include "platform/os_faults.h"
#include "platform/posix/fault_context.h"

// The procedure call standard of the processor has no red zone.
const std::uintptr_t kRedZoneSize = 0;

namespace {
class ProcessorFaultTest : public testing::Test {
 protected:
  void TearDown() override { InstallFaultHandler(nullptr); }
};

TEST_F(ProcessorFaultTest, DescribesEachProcessorFault) {
  struct Case {
    const char* name;
    void (*fault)();
    ProcessorFault expected;
  };
  const Case cases[] = {
      {"undefined instruction", IllegalInstruction, ProcessorFault::kIllegalInstruction},
      {"breakpoint", Breakpoint, ProcessorFault::kBreakpoint},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    seen = {};
    faultFrame = nullptr;
    ASSERT_TRUE(Faulted(c.fault));
    EXPECT_EQ(seen.fault, c.expected);
    EXPECT_TRUE(LiesInRoutine(seen.instructionAddress, c.fault));
    EXPECT_EQ(seen.framePointer, reinterpret_cast<std::uintptr_t>(faultFrame));
    EXPECT_EQ(seen.stackSegment, CurrentStackSegment());
  }
}

TEST_F(ProcessorFaultTest, IntegerDivisionByZeroGivesZeroWithoutAFault) {
  quotient = -1;
  EXPECT_FALSE(Faulted(DivideByZero));
  EXPECT_EQ(quotient, 0);
}

// The kernel saves the fault's exception syndrome in a record of the signal context, after the
// floating-point registers' record; an emulator may leave it out, and then no access is known to
// be a write.
TEST(SignalContextTest, TellsAWriteFromAReadByTheSyndrome) {
  constexpr std::uint32_t kFloatingPointRecord = 0x46508001;
  constexpr std::uint32_t kSyndromeRecord = 0x45535201;
  constexpr std::uint64_t kDataAbortWrite = (std::uint64_t{0x24} << 26) | (1u << 6);
  constexpr std::uint64_t kDataAbortRead = std::uint64_t{0x24} << 26;
  constexpr std::uint64_t kInstructionAbortBit6 = (std::uint64_t{0x20} << 26) | (1u << 6);
  struct Case {
    const char* name;
    bool withSyndrome;
    std::uint64_t syndrome;
    bool isWrite;
  };
  const Case cases[] = {
      {"a write", true, kDataAbortWrite, true},
      {"a read", true, kDataAbortRead, false},
      {"an instruction fetch", true, kInstructionAbortBit6, false},
      {"no syndrome saved", false, 0, false},
  };
  for (const Case& c : cases) {
    ucontext_t context = {};
    unsigned char* area = context.uc_mcontext.__reserved;
    const std::uint32_t floatingPoint[2] = {kFloatingPointRecord, 528};
    std::memcpy(area, floatingPoint, sizeof floatingPoint);
    if (c.withSyndrome) {
      const std::uint32_t header[2] = {kSyndromeRecord, 16};
      std::memcpy(area + 528, header, sizeof header);
      std::memcpy(area + 528 + sizeof header, &c.syndrome, sizeof c.syndrome);
    }
    EXPECT_EQ(AccessWasWrite(context), c.isWrite) << c.name;
  }
}

TEST_F(ProcessorFaultTest, SearchingOnTakesTheDefaultActionOfTheSignal) {
  EXPECT_EXIT(
      {
        InstallFaultHandler([](FaultContext&) { return FaultAnswer::kLeaveToPlatform; });
        Breakpoint();
        _exit(0);
      },
      testing::KilledBySignal(SIGTRAP), "");
}

}  // namespace

std::vector<FaultWithSignal> ProcessorFaultsWithTheirSignals() {
  return {{IllegalInstruction, SIGILL}, {Breakpoint, SIGTRAP}};
}
