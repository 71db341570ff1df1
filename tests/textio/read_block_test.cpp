// A read that the operating system refuses: the mapped code is left pending, and what was read
// before the failure is kept.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "textio/text_file_handles.h"
#include "textio/text_file.h"

namespace {

class ReadBlockTest : public testing::Test {
 protected:
  void SetUp() override { IoStatus = 0; }
  void TearDown() override { IoStatus = 0; }
};

TEST_F(ReadBlockTest, ARefusedReadOfAPipeLeavesItsCodeAndNoBytes) {
  int ends[2];
  ASSERT_EQ(pipe(ends), 0);
  unsigned char buffer[256];
  // The write end of a pipe cannot be read: the read fails with a bad descriptor, code 6.
  EXPECT_EQ(ReadBlock(ends[1], false, buffer, sizeof buffer), 0);
  EXPECT_EQ(IoStatus, 6);
  EXPECT_EQ(OsErrorCode, 0);
  close(ends[0]);
  close(ends[1]);
}

TEST_F(ReadBlockTest, ARefusedReadOfACharacterDeviceLeavesItsCode) {
  const int device = open("/dev/null", O_WRONLY);
  ASSERT_GE(device, 0);
  unsigned char buffer[256];
  EXPECT_EQ(ReadBlock(device, true, buffer, sizeof buffer), 0);
  EXPECT_EQ(IoStatus, 6);
  close(device);
}

}  // namespace
