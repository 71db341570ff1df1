// The argument count: anything but two file names gives the usage line, with the program's real
// path, and exit status 1, and no file is opened, not even one that exists.

#include <gtest/gtest.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "support/checker_platform.h"
#include "support/checker_process.h"
#include "support/scratch_directory.h"

namespace {
std::string UsageLine(const std::string& programPath) {
  return "Kasutamine: " + programPath + " sisendfail v\x84ljundfail\r\n";
}

const char* const kTask = "0 0\n3 0\n0 0 1\n";

// Watches files for being opened, by any process.
class OpenWatch {
 public:
  explicit OpenWatch(const std::vector<std::string>& paths)
      : descriptor_(inotify_init1(IN_NONBLOCK | IN_CLOEXEC)) {
    EXPECT_GE(descriptor_, 0);
    for (const std::string& path : paths)
      EXPECT_GE(inotify_add_watch(descriptor_, path.c_str(), IN_OPEN), 0);
  }
  ~OpenWatch() { close(descriptor_); }
  OpenWatch(const OpenWatch&) = delete;
  OpenWatch& operator=(const OpenWatch&) = delete;

  // Whether any watched file was opened since the last call.
  bool SawOpen() {
    alignas(inotify_event) char events[4096];
    bool opened = false;
    while (read(descriptor_, events, sizeof events) > 0) opened = true;
    return opened;
  }

 private:
  int descriptor_;
};

class ArgumentCountTest : public testing::Test {
 protected:
  ScratchDirectory scratch;
  const std::string task = scratch.Write("task.txt", kTask);
  const std::string answer = scratch.Write("answer.txt", "1\n");
  const std::string programPath = ProgramPathAsShown(CheckerBinary());
};

TEST_F(ArgumentCountTest, WrongCountsGiveTheUsageLineWithoutOpeningAnyFile) {
  struct Case {
    const char* name;
    std::vector<std::string> argv;
  };
  const Case cases[] = {
      {"no arguments", {CheckerBinary()}},
      {"no arguments, started by another name", {"not-the-checker"}},
      {"no arguments, an empty program name", {""}},
      {"one existing file", {"chk", task}},
      {"one empty argument", {"chk", ""}},
      {"three existing files", {"/elsewhere/chk", task, answer, answer}},
      {"four arguments", {"chk", task, answer, "a b", "'c'"}},
  };
  OpenWatch watch({task, answer});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CheckerOutcome outcome = RunCheckerWithArgv(c.argv);
    EXPECT_EQ(outcome.standardOutput, UsageLine(programPath));
    EXPECT_EQ(outcome.standardError, "");
    EXPECT_EQ(outcome.exitStatus, 1);
    EXPECT_FALSE(watch.SawOpen());
  }
  // The watch does see the checker open its files when it is given two.
  const CheckerOutcome outcome = RunCheckerWithArgv({"chk", task, answer});
  EXPECT_EQ(outcome.standardOutput, "Korras\r\n");
  EXPECT_EQ(outcome.exitStatus, 0);
  EXPECT_TRUE(watch.SawOpen());
}

TEST_F(ArgumentCountTest, StartedThroughALinkTheUsageLineShowsTheRealPath) {
  const std::string link = scratch.PathOf("chk");
  std::filesystem::create_symlink(CheckerBinary(), link);
  const CheckerOutcome outcome = RunProgramWithArgv(link, {link, task});
  EXPECT_EQ(outcome.standardOutput, UsageLine(ProgramPathAsShown(link)));
  EXPECT_EQ(outcome.exitStatus, 1);
}

// The program's path is cut where the platform cuts it, 254 or 255 bytes, and ends there: the
// checker's buffer keeps a zero byte after the 255 that it asks for. The copy's path is 330
// bytes long, or as long as the platform can start a program from.
TEST_F(ArgumentCountTest, ALongProgramPathIsCutInTheUsageLine) {
  const std::size_t length = std::min<std::size_t>(330, LongestProgramPath());
  const std::string name = "checker with blanks ";
  std::filesystem::path directory = std::filesystem::canonical(scratch.path());
  while (directory.string().size() + 101 + 1 + name.size() <= length) {
    directory /= std::string(100, 'd');
  }
  std::filesystem::create_directories(directory);
  const std::string fill(length - directory.string().size() - 1 - name.size(), 'x');
  const std::filesystem::path copy = directory / (name + fill);
  std::filesystem::copy_file(CheckerBinary(), copy);
  ASSERT_EQ(copy.string().size(), length);
  const std::string shownPath = ProgramPathAsShown(copy.string());
  ASSERT_GT(shownPath.size(), 254u);

  const CheckerOutcome outcome = RunProgramWithArgv(copy.string(), {"chk"});
  EXPECT_EQ(outcome.standardOutput, UsageLine(shownPath.substr(0, ProgramPathCut())));
  EXPECT_EQ(outcome.exitStatus, 1);
}
}  // namespace
