// The Linux build: the program runs as it is, and names are bytes.

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <vector>

#include "support/checker_platform.h"
#include "support/failure_report.h"

namespace {
struct Symbol {
  std::uint64_t start;
  std::uint64_t size;
  std::string name;
};

// Reads the program's code symbols with their sizes, demangled.
std::vector<Symbol> CodeSymbols(const std::string& program) {
  std::vector<Symbol> symbols;
  const std::string command = "nm -C -S --defined-only '" + program + "' 2>/dev/null";
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return symbols;
  char line[4096];
  while (fgets(line, sizeof line, pipe.get()) != nullptr) {
    std::istringstream fields(line);
    std::string start, size, type, name;
    if (!(fields >> start >> size >> type)) continue;
    std::getline(fields >> std::ws, name);
    if (type != "t" && type != "T" && type != "W" && type != "w") continue;
    symbols.push_back({std::stoull(start, nullptr, 16), std::stoull(size, nullptr, 16), name});
  }
  return symbols;
}
}  // namespace

std::string RoutineAt(const std::string& program, std::uint32_t address) {
  static std::map<std::string, std::vector<Symbol>> cache;
  auto found = cache.find(program);
  if (found == cache.end()) found = cache.emplace(program, CodeSymbols(program)).first;
  for (const Symbol& symbol : found->second) {
    if (address >= symbol.start && address < symbol.start + symbol.size) {
      return symbol.name.substr(0, symbol.name.find('('));
    }
  }
  return "";
}

namespace {
// The processor that an ELF file is for (the header's machine field), or 0 for any other file.
unsigned ElfMachineOf(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  unsigned char header[20] = {};
  if (!file.read(reinterpret_cast<char*>(header), sizeof header)) return 0;
  if (header[0] != 0x7F || header[1] != 'E' || header[2] != 'L' || header[3] != 'F') return 0;
  const bool bigEndian = header[5] == 2;
  return bigEndian ? (header[18] << 8 | header[19]) : (header[19] << 8 | header[18]);
}
}  // namespace

// A program built for this machine runs as it is. One built for another processor (a program of
// the build, whose processor is that of the test program itself) runs through the emulator of
// the build (qemu-user), which takes the argument 0 of the program with -0 and then the
// program's path and its other arguments; the machine's own programs and scripts (a shell, a
// tool) run as they are.
ProgramLaunch LaunchOf(const std::string& program, const std::vector<std::string>& argv) {
  const std::string emulator = PROGRAM_EMULATOR;
  if (emulator.empty()) return {program, argv};
  static const unsigned buildMachine = ElfMachineOf("/proc/self/exe");
  if (ElfMachineOf(program) != buildMachine) return {program, argv};
  ProgramLaunch launch;
  std::size_t start = 0;
  for (std::size_t end; (end = emulator.find('|', start)) != std::string::npos; start = end + 1) {
    launch.argv.push_back(emulator.substr(start, end - start));
  }
  launch.argv.push_back(emulator.substr(start));
  launch.executable = launch.argv.front();
  launch.argv.insert(launch.argv.end(), {"-0", argv.empty() ? program : argv.front(), program});
  if (!argv.empty()) launch.argv.insert(launch.argv.end(), argv.begin() + 1, argv.end());
  return launch;
}

// The path of the file itself, whatever link the program was started by.
std::string ProgramPathAsShown(const std::string& startedBy) {
  return std::filesystem::canonical(startedBy).string();
}

// The stand-in keeps the last byte for the terminating zero.
std::size_t ProgramPathCut() {
  return 254;
}

std::size_t LongestProgramPath() {
  return PATH_MAX - 1;
}

bool HeldAnswerIsTheContestants() {
  return true;
}

std::size_t LongestPathOpened() {
  return PATH_MAX - 1;
}

bool FileNameAllowed(const std::string& /*name*/) {
  return true;
}

std::string FileNameOnDisk(const std::string& name) {
  return name;
}

std::string ExecutableName(const std::string& baseName) {
  return baseName;
}

std::string TextModeLineEnd() {
  return "\n";
}

std::string TextOnTerminal(const std::string& received) {
  return received;
}

// qemu-user reports a signal that ends its program as "qemu: uncaught target signal N (name) -
// core dumped" on a line of its own.
std::string ErrorTextOfProgram(const std::string& received) {
  const std::string emulator = PROGRAM_EMULATOR;
  if (emulator.empty()) return received;
  std::string text = received;
  const std::string emulatorLine = "qemu: uncaught target signal ";
  for (std::size_t at; (at = text.find(emulatorLine)) != std::string::npos;) {
    const std::size_t end = text.find('\n', at);
    text.erase(at, end == std::string::npos ? std::string::npos : end + 1 - at);
  }
  return text;
}

bool DevStdinIsTheCheckersOwn() {
  return true;
}

// Every character device is refused, whatever it would give: a terminal or a serial line would
// be waited on, the null device read as empty.
std::vector<DeviceName> DeviceNamesIn(const std::string& /*directory*/) {
  std::vector<DeviceName> names = {
      {"the null device", "/dev/null", 5},          {"an endless device", "/dev/zero", 5},
      {"the full device", "/dev/full", 5},          {"the random device", "/dev/urandom", 5},
      {"the terminal multiplexer", "/dev/ptmx", 5},
  };
  // A terminal of its own, open for the life of the test program, that nobody ever types on.
  static const int terminalMaster = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (terminalMaster >= 0 && grantpt(terminalMaster) == 0 && unlockpt(terminalMaster) == 0) {
    names.push_back({"a terminal", ptsname(terminalMaster), 5});
  }
  // The controlling terminal: a device where the tests have one, ENXIO where they have none.
  const int controlling = open("/dev/tty", O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  names.push_back({"the controlling terminal", "/dev/tty", controlling >= 0 ? 5 : 152});
  if (controlling >= 0) close(controlling);
  // Root opens these and meets a device; anyone else is refused them.
  for (const char* device : {"/dev/console", "/dev/ttyS0"}) {
    if (std::filesystem::exists(device)) names.push_back({device, device, 5});
  }
  return names;
}

// EBADF, the operating-system error 6.
int ClosedStandardInputError() {
  return 6;
}

// Share modes are advisory locks on Linux: a lock taken through a descriptor of its own holds
// the file as another process would. A reader shares, a writer keeps everyone out, a deleter
// removes the name and keeps the file.
FileHeldElsewhere::FileHeldElsewhere(const std::string& path, Holder holder)
    : descriptor_(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {
  if (holder == Holder::Deleter) {
    held_ = descriptor_ >= 0 && unlink(path.c_str()) == 0;
    return;
  }
  const int operation = holder == Holder::Reader ? LOCK_SH : LOCK_EX;
  held_ = descriptor_ >= 0 && flock(descriptor_, operation | LOCK_NB) == 0;
}

FileHeldElsewhere::~FileHeldElsewhere() {
  if (descriptor_ >= 0) close(descriptor_);
}
