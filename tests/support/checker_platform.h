#pragma once
// Where the platform that the checker was built for shows through in a whole run. The suite runs
// against the Linux build and against the 32-bit Windows build under Wine; each place where the
// two platforms differ by their nature (how a program is started, how it sees its own path, which
// file names the file system can hold) is answered here, so that a test expects the platform's
// own form instead of being skipped.

#include <cstddef>
#include <string>
#include <vector>

// The executable that the harness runs, and its argument vector, to start the program with the
// given argument vector.
struct ProgramLaunch {
  std::string executable;
  std::vector<std::string> argv;
};
ProgramLaunch LaunchOf(const std::string& program, const std::vector<std::string>& argv);

// The program's own path, as the program reports it, when it was started by this path.
std::string ProgramPathAsShown(const std::string& startedBy);

// How many bytes of a longer program path the program gets from its 255-byte request.
std::size_t ProgramPathCut();

// The longest path, in bytes, that the platform can start a program from.
std::size_t LongestProgramPath();

// The longest path, in bytes, that the platform's file calls open a file by, as the tests write
// paths (Unix paths, under Wine too); a longer one up to the checker's own 4095 bytes is handed
// to them all the same, and they refuse it with 206.
std::size_t LongestPathOpened();

// Whether the platform's file system can hold a file of this name (one path component).
bool FileNameAllowed(const std::string& name);

// The name on disk of the file that a path component given to the checker opens.
std::string FileNameOnDisk(const std::string& name);

// The file name of a program built under this base name ("checker-cms").
std::string ExecutableName(const std::string& baseName);

// The line end that a LF written in the platform's text mode becomes (what a program built with
// testlib writes).
std::string TextModeLineEnd();

// The program's text as written to a terminal, from what reached the terminal.
std::string TextOnTerminal(const std::string& received);

// What the program itself wrote to standard error, from what reached it: an emulator that runs
// the program writes a line of its own when a signal ends the program.
std::string ErrorTextOfProgram(const std::string& received);

// Whether the name /dev/stdin opens the checker's own standard input.
bool DevStdinIsTheCheckersOwn();

// A name that opens no file on disk but a device of the platform, and the run-time error number
// that a run given it as the task or the answer file ends with.
struct DeviceName {
  std::string what;
  std::string name;
  int errorNumber;
};

// The platform's device names, the reserved ones among them, as names in this directory where
// the platform has them in every directory; files of those names are made there, so that a run
// that opened one would give a verdict.
std::vector<DeviceName> DeviceNamesIn(const std::string& directory);

// The error number of a read from standard input when the program was started with it closed.
int ClosedStandardInputError();

// Whether a contestant's output that another process holds against reading is the contestant's
// doing, as the judging programs tell it: on Linux only the contestant's processes lock that
// file; on Windows a refusal usually meets the judging system's own handle.
bool HeldAnswerIsTheContestants();

// A file that another process holds open while the object lives, the way the platform lets it
// be held: as a reader that lets other readers in (another checker), as a writer, or as a
// process that deletes it (on Windows the name stays until the deleter lets the file go; on Linux
// it goes at once).
class FileHeldElsewhere {
 public:
  enum class Holder { Reader, Writer, Deleter };
  FileHeldElsewhere(const std::string& path, Holder holder);
  ~FileHeldElsewhere();
  FileHeldElsewhere(const FileHeldElsewhere&) = delete;
  FileHeldElsewhere& operator=(const FileHeldElsewhere&) = delete;

  bool held() const { return held_; }

 private:
  int descriptor_ = -1;  // the open file, or the holding process's standard input
  int process_ = -1;     // the holding process, where one is needed
  bool held_ = false;
};
