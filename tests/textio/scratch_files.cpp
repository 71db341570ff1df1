/*
 * Makes a fresh temporary directory, writes files into it and deletes it at the end, and reads an
 * opened text file refill by refill.
 */
#include "scratch_files.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "textio/short_text.h"

ScratchFiles::ScratchFiles() {
  std::string pattern = (std::filesystem::temp_directory_path() / "textio-test-XXXXXX").string();
  // mkdtemp replaces the X characters in place, so it needs a writable buffer, and pattern holds
  // the real path afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

ScratchFiles::~ScratchFiles() {
  std::error_code ignored;
  // The overload with an error code keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ignored);
}

std::string ScratchFiles::Write(const std::string& name, const std::string& contents) const {
  const std::string path = PathOf(name);
  std::ofstream file(path, std::ios::binary);
  file << contents;
  if (!file) throw std::runtime_error("writing " + path + " failed");
  return path;
}

void OpenNamed(TextFile& file, const std::string& name) {
  AssignText(file, MakeShortText(name));
  OpenForReading(file);
}

std::string ReadAll(TextFile& file) {
  std::string bytes;
  for (;;) {
    file.transferSlot(file);
    if (file.bufferEnd == 0) return bytes;
    bytes.append(reinterpret_cast<const char*>(file.buffer), file.bufferEnd);
  }
}
