#pragma once
// Files for the text-file tests: a fresh directory per test, removed with everything in it, and
// the steps that bind and open a TextFile on one of its files.

#include <string>

#include "textio/text_file.h"

class ScratchFiles {
 public:
  ScratchFiles();
  ~ScratchFiles();
  ScratchFiles(const ScratchFiles&) = delete;
  ScratchFiles& operator=(const ScratchFiles&) = delete;

  std::string PathOf(const std::string& name) const { return path_ + "/" + name; }

  // Writes the bytes to the named file and returns the file's path.
  std::string Write(const std::string& name, const std::string& contents) const;

 private:
  std::string path_;
};

// AssignText and OpenForReading, as the checker opens its files.
void OpenNamed(TextFile& file, const std::string& name);

// Every byte that the refills of an open input file deliver, up to the end of the file.
std::string ReadAll(TextFile& file);
