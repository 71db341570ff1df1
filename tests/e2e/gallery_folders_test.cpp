// checker-gallery through the platform's folders, on Linux and under Wine: a problem package's
// data folder searched through, its tests grouped by folder and ordered by name with numbers
// compared as numbers, a picture a test in the folder it makes beside the page, and a path that
// is not there.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "e2e/judging_programs.h"
#include "pictures/svg_reading.h"
#include "support/checker_process.h"
#include "support/scratch_directory.h"

namespace {

TEST(GalleryFolders, ThePackagesTestsComeInByFolderAndName) {
  ScratchDirectory directory;
  for (const char* folder : {"package", "package/data", "package/data/sample",
                             "package/data/secret", "package/data/secret/group"}) {
    std::filesystem::create_directory(directory.PathOf(folder));
  }
  directory.Write("package/data/sample/1.in", "0 0\n3 0\n0 0 1\n");
  directory.Write("package/data/secret/10.in", "-3 0\n3 0\n0 0 1\n");
  directory.Write("package/data/secret/2.in", "0 0\n3 x\n0 0 1\n");
  directory.Write("package/data/secret/notes.txt", "not a test\n");
  directory.Write("package/data/secret/group/3.in", "-1e8 0\n1e8 0\n0 0 1\n");
  const std::string page = directory.PathOf("tests.html");
  const CheckerOutcome run = RunProgramWithArgv(
      Gallery(), {"checker-gallery", "--output", page, directory.PathOf("package/data")});
  EXPECT_EQ(run.exitStatus, 1) << run.standardError;
  EXPECT_EQ(run.standardOutput, page + ": 4 tests, 2 not valid\n");
  EXPECT_EQ(run.standardError, "");

  std::string complaint;
  ASSERT_TRUE(WellFormed(page, complaint)) << complaint;
  const std::string html = ReadFile(page);
  // The folders in order, and in each its tests: 2.in before 10.in.
  const std::string data = directory.PathOf("package/data");
  const std::size_t sample = html.find("<h2>" + data + "/sample</h2>");
  const std::size_t secret = html.find("<h2>" + data + "/secret</h2>");
  const std::size_t group = html.find("<h2>" + data + "/secret/group</h2>");
  ASSERT_NE(sample, std::string::npos);
  ASSERT_NE(secret, std::string::npos);
  ASSERT_NE(group, std::string::npos);
  EXPECT_LT(sample, secret);
  EXPECT_LT(secret, group);
  EXPECT_NE(html.find("href=\"#t2\">" + data + "/secret/2.in<"), std::string::npos);
  EXPECT_NE(html.find("href=\"#t3\">" + data + "/secret/10.in<"), std::string::npos);
  EXPECT_EQ(html.find("notes.txt"), std::string::npos);
  for (const char* picture : {"1.svg", "2.svg", "3.svg", "4.svg"}) {
    EXPECT_TRUE(WellFormed(directory.PathOf(std::string("tests-pictures/") + picture), complaint))
        << picture << ": " << complaint;
  }
  EXPECT_FALSE(std::filesystem::exists(directory.PathOf("tests-pictures/5.svg")));

  // Again: the pictures' folder is there already.
  EXPECT_EQ(RunProgramWithArgv(Gallery(), {"checker-gallery", "--output", page,
                                           directory.PathOf("package/data/sample")})
                .exitStatus,
            0);
}

TEST(GalleryFolders, APathThatIsNotThereIsNamed) {
  ScratchDirectory directory;
  const std::string missing = directory.PathOf("missing");
  const CheckerOutcome run = RunProgramWithArgv(
      Gallery(), {"checker-gallery", "--output", directory.PathOf("tests.html"), missing});
  EXPECT_EQ(run.exitStatus, 3);
  EXPECT_EQ(run.standardOutput, "");
  EXPECT_EQ(run.standardError, "checker-gallery: " + missing + ": no such file or folder\n");
  EXPECT_FALSE(std::filesystem::exists(directory.PathOf("tests.html")));
}

}  // namespace
