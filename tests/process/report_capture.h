#pragma once
// Output files for the tests of the failure report: a TextFile bound to a temporary disk file or
// to a pseudo-terminal in raw mode, and the bytes that reached it.

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "textio/text_file.h"

// A temporary disk file, already removed from its directory; forked children inherit it.
class CapturedFile {
 public:
  CapturedFile() {
    std::string path = (std::filesystem::temp_directory_path() / "report-test-XXXXXX").string();
    descriptor_ = mkstemp(path.data());
    unlink(path.c_str());
  }
  ~CapturedFile() { close(descriptor_); }
  CapturedFile(const CapturedFile&) = delete;
  CapturedFile& operator=(const CapturedFile&) = delete;

  int descriptor() const { return descriptor_; }

  // Binds the text file to it for output.
  void Bind(TextFile& file) const { BindStandardFile(file, ModeOutput, descriptor_); }

  std::string Bytes() const {
    std::string bytes;
    char chunk[4096];
    off_t offset = 0;
    ssize_t n;
    while ((n = pread(descriptor_, chunk, sizeof chunk, offset)) > 0) {
      bytes.append(chunk, static_cast<std::size_t>(n));
      offset += n;
    }
    return bytes;
  }

 private:
  int descriptor_;
};

// A pseudo-terminal: the program writes to its terminal side, the test reads the other.
class CapturedTerminal {
 public:
  CapturedTerminal() {
    master_ = posix_openpt(O_RDWR | O_NOCTTY);
    grantpt(master_);
    unlockpt(master_);
    terminal_ = open(ptsname(master_), O_RDWR | O_NOCTTY);
    termios mode;
    tcgetattr(terminal_, &mode);
    cfmakeraw(&mode);
    tcsetattr(terminal_, TCSANOW, &mode);
    fcntl(master_, F_SETFL, O_NONBLOCK);
  }
  ~CapturedTerminal() {
    close(terminal_);
    close(master_);
  }
  CapturedTerminal(const CapturedTerminal&) = delete;
  CapturedTerminal& operator=(const CapturedTerminal&) = delete;

  void Bind(TextFile& file) const { BindStandardFile(file, ModeOutput, terminal_); }

  std::string Bytes() const {
    std::string bytes;
    char chunk[4096];
    ssize_t n;
    while ((n = read(master_, chunk, sizeof chunk)) > 0) bytes.append(chunk, n);
    return bytes;
  }

 private:
  int master_;
  int terminal_;
};
