/*
 * Runs the program's start-up inside the test process and checks the global state it leaves:
 * standard files, split arguments, cleared errors and the count of initialised modules. A test
 * first records an argument vector, then starts up, then reads the result through ArgumentCount
 * and ArgumentText. The module table belongs to the whole process, so a test that swaps in its own
 * puts the saved one back. The memory test counts the page requests of a successful start-up, then
 * repeats it in child processes with fewer granted.
 */
#include "process/system_set_up.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "platform/os_process.h"
#include "process/arguments.h"
#include "process/memory_manager.h"
#include "process/page_source.h"
#include "support/scratch_directory.h"
#include "textio/text_file.h"

namespace {
// Makes the given vector the process's arguments for the next start-up.
class RecordedArguments {
 public:
  // The pointers lead into the strings of argv_, and both vectors are members so that they last as
  // long as the object; keep it in scope until start-up has run.
  explicit RecordedArguments(std::vector<std::string> argv) : argv_(std::move(argv)) {
    for (std::string& argument : argv_) pointers_.push_back(argument.data());
    // A null pointer closes the array, as in main's argv, and is not part of the count passed on.
    pointers_.push_back(nullptr);
    RecordProcessArguments(static_cast<int>(argv_.size()), pointers_.data());
  }

 private:
  std::vector<std::string> argv_;
  std::vector<char*> pointers_;
};

TEST(SystemSetUpTest, BindsTheStandardFilesSplitsTheArgumentsAndClearsTheErrors) {
  RecordedArguments arguments({"anything", "in put.txt", "it's out.txt"});
  // Set to non-zero values first, so that the zeros expected below can only come from the set-up.
  IoStatus = 7;
  OsErrorCode = 9;
  SystemSetUp();

  EXPECT_EQ(StandardInputHandle, STDIN_FILENO);
  EXPECT_EQ(StandardOutputHandle, STDOUT_FILENO);
  EXPECT_EQ(StandardErrorHandle, STDERR_FILENO);
  struct Case {
    const char* name;
    const TextFile& file;
    FileMode mode;
    OsHandle handle;
  };
  const Case cases[] = {{"ConsoleInput", ConsoleInput, ModeInput, STDIN_FILENO},
                        {"ConsoleOutput", ConsoleOutput, ModeOutput, STDOUT_FILENO},
                        {"ReportOutput", ReportOutput, ModeOutput, STDOUT_FILENO},
                        {"ErrorOutput", ErrorOutput, ModeOutput, STDERR_FILENO}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.file.mode, c.mode);
    EXPECT_EQ(c.file.handle, c.handle);
    EXPECT_EQ(c.file.bufferPos, 0);
  }
  // Both files write to standard output, but each needs its own buffer, or text waiting in one
  // would be overwritten through the other.
  EXPECT_NE(ConsoleOutput.buffer, ReportOutput.buffer);

  // Three strings were recorded and the first is not counted. Argument 0 is the path of the
  // running executable rather than "anything", and the blank and the apostrophe come through the
  // joining and splitting unchanged.
  ASSERT_EQ(ArgumentCount(), 2);
  EXPECT_EQ(View(ArgumentText(0)), std::filesystem::canonical("/proc/self/exe").string());
  EXPECT_EQ(View(ArgumentText(1)), "in put.txt");
  EXPECT_EQ(View(ArgumentText(2)), "it's out.txt");
  EXPECT_EQ(IoStatus, 0);
  EXPECT_EQ(OsErrorCode, 0);
}

TEST(InitialiseModulesTest, RunsTheSetUpAndCountsTheModule) {
  RecordedArguments arguments({"chk", "a"});
  // With the count back at 0 the program's own module table is run from its start, and with the
  // list emptied the argument found below must come from this run.
  ModuleTable.initialisedCount = 0;
  ArgumentList = {nullptr, 0, 0, kEveryArgumentAsStarted};
  InitialiseModules();
  EXPECT_EQ(ModuleTable.initialisedCount, 1);
  ASSERT_EQ(ArgumentCount(), 1);
  EXPECT_EQ(View(ArgumentText(1)), "a");
}

// Each module counts as initialised only once its initialiser has returned; a module without one
// is counted all the same.
std::vector<std::int32_t> countsSeenByInitialisers;
void RecordInitialisedCount() {
  countsSeenByInitialisers.push_back(ModuleTable.initialisedCount);
}

TEST(InitialiseModulesTest, CountsEachModuleAfterItsInitialiserInOrder) {
  const Module modules[] = {
      {RecordInitialisedCount, nullptr}, {nullptr, nullptr}, {RecordInitialisedCount, nullptr}};
  const ModuleTableRecord saved = ModuleTable;
  ModuleTable = {3, 0, modules};
  InitialiseModules();
  const std::int32_t initialised = ModuleTable.initialisedCount;
  // Restored before the checks, because the table must not go on pointing at the local modules
  // once the test returns.
  ModuleTable = saved;
  EXPECT_EQ(initialised, 3);
  // The third module sees 2, not 1, because the second was counted although it has no initialiser.
  EXPECT_EQ(countsSeenByInitialisers, (std::vector<std::int32_t>{0, 2}));
}

// A start-up that cannot get memory for any one of its requests for pages (the joined command
// line, and the arguments, each too long for the manager's own first region and for the region
// before it) ends the run with 203, and the report reaches standard output because the standard
// files are already bound. With every request served it succeeds.
TEST(SystemSetUpDeathTest, ReportsMemoryExhaustionDuringTheSplitOnStandardOutput) {
  const std::string longArgument(40000, 'x');
  RecordedArguments arguments({"chk", longArgument + "a", longArgument + "b", longArgument + "c"});
  InitialiseMemoryManager();
  const std::int32_t requestsBefore = ServedPageRequests();
  SystemSetUp();
  ASSERT_EQ(ArgumentCount(), 3);
  const std::int32_t requestsOfTheSplit = ServedPageRequests() - requestsBefore;
  // One request for the joined command line and one for each of the three arguments; fewer would
  // mean that the loop below does not reach them all.
  ASSERT_GE(requestsOfTheSplit, 4);
  RecordedArguments again({"chk", longArgument + "a", longArgument + "b", longArgument + "c"});

  const ScratchDirectory scratch;
  const std::string outputPath = scratch.PathOf("output.txt");
  // The back-reference requires the first trace line to repeat the address of the heading.
  const std::regex firstLines("Runtime error 203 at 0x([0-9A-F]{8})\r\n  0x\\1\r\n");
  // Each round makes a different request the first to be refused: with 2 served, the third fails.
  // The redirected output and the allowance are set in the child, so the parent keeps its own.
  for (int served = 0; served < requestsOfTheSplit; ++served) {
    SCOPED_TRACE(served);
    EXPECT_EXIT(
        {
          dup2(open(outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDOUT_FILENO);
          RefusePageRequestsAfter(served);
          SystemSetUp();
        },
        ::testing::ExitedWithCode(203), "");
    const std::string report = ContentsOf(outputPath);
    // match_continuous ties the match to the start of the file, so nothing may come before the
    // report.
    EXPECT_TRUE(std::regex_search(report, firstLines, std::regex_constants::match_continuous))
        << report;
    EXPECT_TRUE(report.ends_with("\r\n\r\n")) << report;
  }
  // The exact number measured must be enough. The child's state is lost when it ends, so the
  // argument count comes back as its exit code.
  EXPECT_EXIT(
      {
        RefusePageRequestsAfter(requestsOfTheSplit);
        SystemSetUp();
        std::exit(ArgumentCount() == 3 ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  std::filesystem::remove(outputPath);
}
}  // namespace
