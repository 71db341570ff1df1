#pragma once
// A fresh directory for the files a test hands to the code under test, removed with everything in
// it when the object goes.

#include <cstddef>
#include <string>

class ScratchDirectory {
 public:
  ScratchDirectory();
  ~ScratchDirectory();
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;

  const std::string& path() const { return path_; }
  std::string PathOf(const std::string& name) const { return path_ + "/" + name; }

  // Writes the bytes to the named file in the directory and returns the file's path.
  std::string Write(const std::string& name, const std::string& contents) const;

  // A path of exactly the given length under the directory, through folders of short names that
  // it makes, so that no part of it is too long for the file system. The last part is not made.
  std::string PathOfLength(std::size_t length) const;

  // Makes a Unix socket of that name in the directory, a name that no open can read, and
  // returns its path.
  std::string Socket(const std::string& name) const;

  // Makes two symbolic links of these names that point at each other; returns the first's path.
  std::string LinkLoop(const std::string& first, const std::string& second) const;

 private:
  std::string path_;
};

// The bytes of the file at the path; empty when it cannot be read.
std::string ContentsOf(const std::string& path);
