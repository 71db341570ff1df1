// Names that open a device of the platform instead of a file on disk, its reserved names among
// them: each ends the run at once with its number, as the task file and as the answer file, and
// none is ever waited on.

#include <gtest/gtest.h>

#include <string>

#include "support/checker_platform.h"
#include "support/checker_process.h"
#include "support/scratch_directory.h"

namespace {

void ExpectRefusedAtOnce(const CheckerOutcome& outcome, int errorNumber) {
  EXPECT_FALSE(outcome.timedOut);
  const std::string firstLine = "Runtime error " + std::to_string(errorNumber) + " at 0x";
  EXPECT_EQ(outcome.standardOutput.substr(0, firstLine.size()), firstLine);
  EXPECT_EQ(outcome.exitStatus, errorNumber);
}

TEST(ReadingDevicesTest, NoDeviceNameIsReadOrWaitedOn) {
  ScratchDirectory directory;
  const std::string task = directory.Write("task.txt", "0 0\n3 0\n0 0 1\n");
  const std::string answer = directory.Write("answer.txt", "1\n");
  for (const DeviceName& device : DeviceNamesIn(directory.path())) {
    SCOPED_TRACE(device.what + ": " + device.name);
    {
      SCOPED_TRACE("as the task file");
      ExpectRefusedAtOnce(RunChecker({device.name, answer}), device.errorNumber);
    }
    {
      SCOPED_TRACE("as the answer file");
      ExpectRefusedAtOnce(RunChecker({task, device.name}), device.errorNumber);
    }
  }
}

}  // namespace
