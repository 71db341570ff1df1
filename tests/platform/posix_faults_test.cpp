// The fault handler over the fault signals: real faults of this process, what the handler is told
// of them, and what each of its answers makes of the thread. The faults of the processor's own
// instructions are in posix_faults_test_<processor>.cpp.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/fault_recording.h"
#include "platform/frame_records.h"
#include "platform/os_faults.h"

namespace {
int* volatile nullPointer = nullptr;
volatile int sink = 0;
volatile unsigned char* volatile pastEndOfFile = nullptr;

[[gnu::noinline]] void WriteToNull() {
  BEFORE_FAULT();
  *nullPointer = 1;
  AroundFault();
}
[[gnu::noinline]] void ReadFromSixteen() {
  BEFORE_FAULT();
  sink = *reinterpret_cast<volatile int*>(nullPointer + 4);
  AroundFault();
}
[[gnu::noinline]] void ReadPastEndOfFile() {
  BEFORE_FAULT();
  sink = *pastEndOfFile;
  AroundFault();
}

// A page of a mapped file beyond the file's end: touching it raises a bus error.
volatile unsigned char* PageBeyondFileEnd() {
  std::string name = (std::filesystem::temp_directory_path() / "checker-bus-XXXXXX").string();
  const int descriptor = mkstemp(name.data());
  if (descriptor < 0) return nullptr;
  unlink(name.c_str());
  const long page = sysconf(_SC_PAGESIZE);
  void* mapped =
      mmap(nullptr, static_cast<std::size_t>(page), PROT_READ, MAP_SHARED, descriptor, 0);
  close(descriptor);
  return mapped == MAP_FAILED ? nullptr : static_cast<volatile unsigned char*>(mapped);
}

class FaultHandlerTest : public testing::Test {
 protected:
  void TearDown() override { InstallFaultHandler(nullptr); }
};

// Whether the access was a write, the processor's signal context tells (in
// posix_faults_test_<processor>.cpp).
TEST_F(FaultHandlerTest, GivesAnAccessViolationItsAddressAndPlace) {
  struct Case {
    void (*fault)();
    std::uintptr_t address;
  };
  for (const Case& c : {Case{WriteToNull, 0}, Case{ReadFromSixteen, 16}}) {
    seen = {};
    faultFrame = nullptr;
    ASSERT_TRUE(Faulted(c.fault));
    EXPECT_EQ(seen.fault, ProcessorFault::kAccessViolation);
    EXPECT_EQ(seen.accessedAddress, c.address);
    EXPECT_TRUE(LiesInRoutine(seen.instructionAddress, c.fault));
    EXPECT_EQ(seen.framePointer, reinterpret_cast<std::uintptr_t>(faultFrame));
    EXPECT_EQ(seen.stackSegment, CurrentStackSegment());
  }
}

TEST_F(FaultHandlerTest, ABusErrorIsAnInPageError) {
  pastEndOfFile = PageBeyondFileEnd();
  ASSERT_NE(pastEndOfFile, nullptr);
  seen = {};
  ASSERT_TRUE(Faulted(ReadPastEndOfFile));
  EXPECT_EQ(seen.fault, ProcessorFault::kInPageError);
  EXPECT_TRUE(LiesInRoutine(seen.instructionAddress, ReadPastEndOfFile));
  EXPECT_EQ(seen.framePointer, reinterpret_cast<std::uintptr_t>(faultFrame));
}

// Where the resumed routine found itself: its own frame record, as the resumption built it.
FrameRecord landedRecord;
std::uintptr_t landedFrame = 0;
alignas(16) unsigned char otherStack[16 * 1024];
std::uintptr_t resumeStackTop = 0;

[[noreturn, gnu::noinline]] void Landing() {
  landedFrame = reinterpret_cast<std::uintptr_t>(__builtin_frame_address(0));
  landedRecord = FrameAt(landedFrame);
  siglongjmp(backToTest, 1);
}

FaultAnswer ResumeInLanding(FaultContext& context) {
  seen = context;
  ResumeAsCalledFrom(context, Landing, resumeStackTop);
  return FaultAnswer::kContinue;
}

// Provokes a fault that the handler continues in Landing, on the stack that ends at stackTop (0:
// the fault's own), and checks where Landing ran. A function of its own, so that nothing of a
// caller's loop lives in the frame that the long jump comes back to.
void ExpectContinuedInLanding(std::uintptr_t stackTop) {
  resumeStackTop = stackTop;
  landedFrame = 0;
  InstallFaultHandler(ResumeInLanding);
  if (sigsetjmp(backToTest, 1) == 0) {
    WriteToNull();
    FAIL() << "no fault";
  }
  EXPECT_EQ(landedRecord.link, reinterpret_cast<std::uintptr_t>(faultFrame));
  EXPECT_EQ(landedRecord.returnAddress, seen.instructionAddress);
  EXPECT_EQ(landedFrame % StackAlignment, 0u);  // as after a call from an aligned stack
  const auto otherStart = reinterpret_cast<std::uintptr_t>(otherStack);
  const bool onOtherStack = landedFrame >= otherStart && landedFrame < stackTop;
  EXPECT_EQ(onOtherStack, stackTop != 0);
  if (stackTop == 0) {
    // Below the bytes under the faulted routine's stack pointer, which it may be using.
    const auto faultedFrame = reinterpret_cast<std::uintptr_t>(faultFrame);
    EXPECT_LE(landedFrame + sizeof(FrameRecord), faultedFrame - kRedZoneSize);
  }
}

// Continuing goes on in the routine as if the faulting instruction had called it: its frame
// record links to the fault's frame and returns to the fault's address, on the fault's stack or
// on the stack given.
TEST_F(FaultHandlerTest, ContinuingGoesOnInTheRoutineAsIfTheFaultCalledIt) {
  const auto otherStart = reinterpret_cast<std::uintptr_t>(otherStack);
  for (const std::uintptr_t stackTop : {std::uintptr_t{0}, otherStart + sizeof otherStack}) {
    SCOPED_TRACE(stackTop);
    ExpectContinuedInLanding(stackTop);
  }
}

TEST_F(FaultHandlerTest, SearchingOnTakesTheDefaultActionOfTheSignal) {
  EXPECT_EXIT(
      {
        InstallFaultHandler([](FaultContext&) { return FaultAnswer::kLeaveToPlatform; });
        WriteToNull();
        _exit(0);
      },
      testing::KilledBySignal(SIGSEGV), "");
}

TEST_F(FaultHandlerTest, ASentSignalIsNoFaultAndNeverReachesTheFilter) {
  EXPECT_EXIT(
      {
        InstallFaultHandler([](FaultContext&) -> FaultAnswer { _exit(3); });
        raise(SIGSEGV);
        _exit(0);
      },
      testing::KilledBySignal(SIGSEGV), "");
}

// Once the handler is removed, every fault ends the process by its signal as if no handler had
// ever been installed; the removed handler is not asked.
TEST_F(FaultHandlerTest, NoHandlerLeavesEveryFaultToTheSignalsDefaultAction) {
  const FaultHandler exitThree = [](FaultContext&) -> FaultAnswer { _exit(3); };
  InstallFaultHandler(exitThree);
  EXPECT_EQ(InstallFaultHandler(nullptr), exitThree);
  std::vector<FaultWithSignal> cases = {{WriteToNull, SIGSEGV}, {ReadPastEndOfFile, SIGBUS}};
  pastEndOfFile = PageBeyondFileEnd();
  ASSERT_NE(pastEndOfFile, nullptr);
  for (const FaultWithSignal& fault : ProcessorFaultsWithTheirSignals()) cases.push_back(fault);
  for (const FaultWithSignal& c : cases) {
    EXPECT_EXIT(
        {
          c.fault();
          _exit(0);
        },
        testing::KilledBySignal(c.signal), "")
        << c.signal;
  }
}

}  // namespace
