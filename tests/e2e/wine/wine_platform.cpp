// The 32-bit Windows build, run under Wine. Wine would build a program's command line from Unix
// arguments by its own quoting rules, so the harness starts the checker through
// command_line_launcher.exe, which hands it the command line byte for byte: the line that the
// system's own splitting turns back into the test's argument vector. Everything else here is how
// Windows treats paths and file names, with Wine's drive Z: standing for the Unix root.

#include <algorithm>
#include <string_view>

#include "e2e/checker_platform.h"
#include "platform/command_line.h"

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
  return GetCommandLineA();
}

std::string WindowsPathOf(std::string unixPath) {
  std::replace(unixPath.begin(), unixPath.end(), '/', '\\');
  return "Z:" + unixPath;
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

ProgramLaunch LaunchOf(const std::string& program, const std::vector<std::string>& argv) {
  return {WINE_PROGRAM,
          {"wine", COMMAND_LINE_LAUNCHER, Hex(WindowsPathOf(program)), Hex(CommandLineOf(argv))}};
}

std::string ProgramPathAsShown(const std::string& canonicalPath) {
  return WindowsPathOf(canonicalPath);
}

// A path that the ANSI calls take has at most 259 characters and the terminating zero.
std::size_t LongestProgramPath() {
  return 259 - std::string_view("Z:").size();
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
