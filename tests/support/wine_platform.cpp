// The 32-bit Windows build, run under Wine. Wine builds a program's command line from Unix
// arguments by its own quoting rules, so for any argument that those rules would change the
// harness starts the checker through command_line_launcher.exe, which hands it the command line
// byte for byte: the line that the system's own splitting turns back into the test's argument
// vector. Everything else here is how
// Windows treats paths and file names, with Wine's drive Z: standing for the Unix root.

#include <cxxabi.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>

#include "platform/os_process.h"
#include "support/checker_platform.h"
#include "support/failure_report.h"
#include "support/wine_launch.h"

extern char** environ;

namespace {
std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (const char byte : bytes) {
    const auto value = static_cast<unsigned char>(byte);
    hex += kDigits[value >> 4];
    hex += kDigits[value & 0xF];
  }
  return hex;
}

// The command line that the checker's splitting gives back as this argument vector; the Linux
// build's stand-in builds the same line from its arguments.
std::string CommandLineOf(const std::vector<std::string>& argv) {
  std::vector<char*> pointers;
  for (const std::string& argument : argv) pointers.push_back(const_cast<char*>(argument.c_str()));
  RecordProcessArguments(static_cast<int>(pointers.size()), pointers.data());
  return ProcessCommandLine();
}

// Bytes above 127 in a name are characters of the ANSI code page, 1252 in Wine's default
// setting, and the file on disk is named by their UTF-8 form. 0x80 to 0x9F hold the code page's
// own characters; the rest are the Latin-1 characters of the same number.
constexpr char16_t kCodePage1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

void AppendUtf8(std::string& text, char16_t character) {
  if (character < 0x80) {
    text += static_cast<char>(character);
  } else if (character < 0x800) {
    text += static_cast<char>(0xC0 | (character >> 6));
    text += static_cast<char>(0x80 | (character & 0x3F));
  } else {
    text += static_cast<char>(0xE0 | (character >> 12));
    text += static_cast<char>(0x80 | ((character >> 6) & 0x3F));
    text += static_cast<char>(0x80 | (character & 0x3F));
  }
}
}  // namespace

std::string WindowsPathOf(const std::string& unixPath) {
  std::string path = std::filesystem::absolute(unixPath).lexically_normal().string();
  std::replace(path.begin(), path.end(), '/', '\\');
  return "Z:" + path;
}

CheckerOutcome RunWithCommandLine(const std::string& program, const std::string& commandLine,
                                  const std::string& standardInput) {
  return RunLaunch({WINE_PROGRAM,
                    {"wine", COMMAND_LINE_LAUNCHER, Hex(WindowsPathOf(program)), Hex(commandLine)}},
                   standardInput);
}

CheckerOutcome RunWithWideCommandLine(const std::string& program, const std::string& commandLine,
                                      const std::string& standardInput) {
  return RunLaunch(
      {WINE_PROGRAM,
       {"wine", WIDE_COMMAND_LINE_LAUNCHER, Hex(WindowsPathOf(program)), Hex(commandLine)}},
      standardInput);
}

// Printable ASCII without blanks and quotes: Wine writes such an argument into the command line
// as it is, and the checker's splitting reads it back unchanged.
bool PassesUnchanged(std::string_view argument) {
  if (argument.empty()) return false;
  for (const char byte : argument) {
    if (byte <= ' ' || byte > '~' || byte == '"' || byte == '\'') return false;
  }
  return true;
}

// The launcher costs a second Wine process, so plain arguments go straight to Wine: its command
// line begins with the program's path, a first token that the checker skips, whatever argv[0]
// says.
ProgramLaunch LaunchOf(const std::string& program, const std::vector<std::string>& argv) {
  const std::string windowsPath = WindowsPathOf(program);
  const bool plainPath = windowsPath.find_first_of("\"'") == std::string::npos;
  if (plainPath &&
      std::all_of(argv.begin() + (argv.empty() ? 0 : 1), argv.end(),
                  [](const std::string& argument) { return PassesUnchanged(argument); })) {
    ProgramLaunch launch{WINE_PROGRAM, {"wine", windowsPath}};
    if (!argv.empty()) launch.argv.insert(launch.argv.end(), argv.begin() + 1, argv.end());
    return launch;
  }
  return {WINE_PROGRAM,
          {"wine", COMMAND_LINE_LAUNCHER, Hex(windowsPath), Hex(CommandLineOf(argv))}};
}

// The path that the program was started by, links and all, in the platform's form.
std::string ProgramPathAsShown(const std::string& startedBy) {
  return WindowsPathOf(startedBy);
}

// Wine, like Windows XP, fills all 255 bytes and leaves the terminating zero out; Windows Vista
// and later would keep the last byte for it, as the Linux stand-in does.
std::size_t ProgramPathCut() {
  return 255;
}

// Wine starts a program from a Unix path of any length; only a Windows caller's CreateProcessA
// holds to the platform's 259 characters.
std::size_t LongestProgramPath() {
  return PATH_MAX - 1;
}

bool HeldAnswerIsTheContestants() {
  return false;
}

// The ANSI file calls take a path of at most the platform's 260 characters, and Wine's own
// conversion of a Unix path holds to that.
std::size_t LongestPathOpened() {
  return 260;
}

// Windows names hold no control character and none of " * : < > ? | (and no / or \, which
// separate the components); a name that ends in a blank or a dot loses those when it is opened.
bool FileNameAllowed(const std::string& name) {
  for (const char byte : name) {
    if (static_cast<unsigned char>(byte) < 32) return false;
    if (std::string_view("\"*:<>?|").find(byte) != std::string_view::npos) return false;
  }
  return true;
}

std::string FileNameOnDisk(const std::string& name) {
  std::string onDisk;
  for (const char byte : name) {
    const auto value = static_cast<unsigned char>(byte);
    AppendUtf8(onDisk, value < 0x80   ? value
                       : value < 0xA0 ? kCodePage1252High[value - 0x80]
                                      : static_cast<char16_t>(value));
  }
  while (!onDisk.empty() && (onDisk.back() == ' ' || onDisk.back() == '.')) onDisk.pop_back();
  return onDisk;
}

std::string ExecutableName(const std::string& baseName) {
  return baseName + ".exe";
}

std::string TextModeLineEnd() {
  return "\r\n";
}

// Wine's console hides the terminal's cursor while it puts a write's text on it.
std::string ErrorTextOfProgram(const std::string& received) {
  return received;
}

std::string TextOnTerminal(const std::string& received) {
  std::string text = received;
  for (const std::string_view sequence : {"\x1B[?25l", "\x1B[?25h"}) {
    for (std::size_t at; (at = text.find(sequence)) != std::string::npos;) {
      text.erase(at, sequence.size());
    }
  }
  return text;
}

// The wineserver opens the files of every Wine process, so the name is its own standard input,
// which the session leaves on /dev/null.
bool DevStdinIsTheCheckersOwn() {
  return false;
}

// Every folder holds the reserved names of the platform's devices, with any extension and in
// either case, whether or not a file of that name is there. A device that opens is refused;
// the console cannot be opened by a program that has none, and Wine has no printer ports and a
// serial port only where the machine has one (its COM1 is /dev/ttyS0).
std::vector<DeviceName> DeviceNamesIn(const std::string& directory) {
  std::filesystem::create_directory(directory + "/sub");
  for (const char* name : {"nul.txt", "con.txt", "prn.txt", "lpt9.txt", "aux.in", "com1.txt",
                           "sub/aux.txt", "sub/nul.in"}) {
    std::ofstream(directory + "/" + name) << "0 0\n3 0\n0 0 1\n";
  }
  const char* const prefix = std::getenv("WINEPREFIX");
  const bool hasSerialPort =
      prefix != nullptr && std::filesystem::exists(std::string(prefix) + "/dosdevices/com1");
  const int serialPort = hasSerialPort ? 5 : 2;
  const std::string folder = WindowsPathOf(directory) + "\\";
  return {
      {"the null device", "nul", 5},
      {"the null device with an extension", folder + "nul.txt", 5},
      {"the null device in capitals", folder + "NUL.TXT", 5},
      {"the null device in a subfolder", folder + "sub\\nul.in", 5},
      {"the null device by its Unix name", "/dev/null", 5},
      {"the console with an extension", folder + "con.txt", 6},
      {"the console's input", "CONIN$", 6},
      {"the console's output", "CONOUT$", 6},
      {"the printer", folder + "prn.txt", 2},
      {"the ninth printer port", folder + "lpt9.txt", 2},
      {"the serial port under its old name", folder + "aux.in", serialPort},
      {"the first serial port", "COM1", serialPort},
      {"the first serial port with an extension", folder + "com1.txt", serialPort},
      {"the serial port in a subfolder", folder + "sub\\aux.txt", serialPort},
      {"a serial port that is not there", "COM9", 2},
      // The device namespace: a whole drive, a disk, a device object and ports by their device
      // names are refused alike, before they are opened, whatever the machine has.
      {"a drive as a volume", "\\\\.\\C:", 5},
      {"a drive as a volume, through the other prefix", "\\\\?\\C:", 5},
      {"a drive as a volume, written with slashes", "//./C:", 5},
      {"the first physical disk", "\\\\.\\PhysicalDrive0", 5},
      {"a device object", "\\\\.\\GLOBALROOT\\Device\\Serial0", 5},
      {"the null device by its device name", "\\\\.\\nul", 5},
      {"a serial port that is not there, by its device name", "\\\\.\\COM9", 5},
  };
}

// Wine gives a program started with descriptor 0 closed a standard input whose reads fail with
// the Windows error 1, ERROR_INVALID_FUNCTION.
int ClosedStandardInputError() {
  return 1;
}

// Share modes hold only between Windows processes, so the holder is one: file_holder.exe, which
// says "held" once the file is open and keeps it open until its standard input ends.
FileHeldElsewhere::FileHeldElsewhere(const std::string& path, Holder holder) {
  int input[2], output[2];
  if (pipe2(input, O_CLOEXEC) != 0) return;
  if (pipe2(output, O_CLOEXEC) != 0) {
    close(input[0]);
    close(input[1]);
    return;
  }
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input[0], 0);
  posix_spawn_file_actions_adddup2(&actions, output[1], 1);
  const std::string windowsPath = WindowsPathOf(path);
  const char* const role = holder == Holder::Reader   ? "read"
                           : holder == Holder::Writer ? "write"
                                                      : "delete";
  const char* argv[] = {"wine", FILE_HOLDER, windowsPath.c_str(), role, nullptr};
  pid_t child;
  const bool spawned = posix_spawn(&child, WINE_PROGRAM, &actions, nullptr,
                                   const_cast<char* const*>(argv), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(input[0]);
  close(output[1]);
  descriptor_ = input[1];
  if (spawned) process_ = child;
  char answer[16] = {};
  std::size_t length = 0;
  ssize_t count;
  while (spawned && length < sizeof answer - 1 &&
         (count = read(output[0], answer + length, sizeof answer - 1 - length)) > 0) {
    length += static_cast<std::size_t>(count);
    if (std::string_view(answer, length).find('\n') != std::string_view::npos) break;
  }
  close(output[0]);
  held_ = std::string_view(answer, length).starts_with("held");
}

FileHeldElsewhere::~FileHeldElsewhere() {
  if (descriptor_ >= 0) close(descriptor_);
  int status;
  if (process_ > 0) waitpid(process_, &status, 0);
}

// addr2line lists the routines at the address from the innermost one expanded inline out to the
// routine whose code it is, each as a name line and a source line; the last name is that routine.
std::string RoutineAt(const std::string& program, std::uint32_t address) {
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%08X", address);
  const std::string command =
      std::string(ADDR2LINE_PROGRAM) + " -f -i -e '" + program + "' " + hex + " 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return "";
  std::string routine;
  char line[4096];
  for (int index = 0; fgets(line, sizeof line, pipe.get()) != nullptr; ++index) {
    if (index % 2 == 0) routine = std::string(line, std::strcspn(line, "\n"));
  }
  if (routine == "??") return "";
  int status = 0;
  const std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(routine.c_str(), nullptr, nullptr, &status), std::free);
  if (status == 0) routine = demangled.get();
  return routine.substr(0, routine.find('('));
}
