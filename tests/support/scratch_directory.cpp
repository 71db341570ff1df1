/*
 * Creates a uniquely named temporary directory and fills it with files, sockets, link loops or
 * nested folders. The methods build their paths on path_, set once by the constructor, and the
 * destructor deletes the whole tree, so the object must outlive every use of a returned path.
 */
#include "support/scratch_directory.h"

#include <stdlib.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

ScratchDirectory::ScratchDirectory() {
  std::string pattern = (std::filesystem::temp_directory_path() / "checker-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern then holds the real name.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

// A test may have taken the permissions away to provoke a failure; they are given back first.
ScratchDirectory::~ScratchDirectory() {
  // The error_code overloads keep a failed cleanup from throwing out of the destructor.
  std::error_code ignored;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

std::string ScratchDirectory::Write(const std::string& name, const std::string& contents) const {
  const std::string path = PathOf(name);
  std::ofstream file(path, std::ios::binary);
  file << contents;
  if (!file) throw std::runtime_error("writing a test file failed");
  return path;
}

std::string ScratchDirectory::PathOfLength(std::size_t length) const {
  std::string path = path_ + "/";
  // The length must exceed that of path_ plus its slash. With 230 characters left, three folders
  // of 50 leave 80 for the name.
  while (length - path.size() > 100) {
    path += std::string(49, 'd') + "/";
    std::filesystem::create_directory(path);
  }
  return path + std::string(length - path.size(), 'x');
}

std::string ScratchDirectory::Socket(const std::string& name) const {
  const std::string path = PathOf(name);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Equality is refused too, since the terminating zero needs a byte.
  if (path.size() >= sizeof address.sun_path) throw std::runtime_error("socket path too long");
  std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
  const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (listener < 0) throw std::runtime_error("socket failed");
  const bool bound =
      bind(listener, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
  close(listener);  // the socket's name stays
  if (!bound) throw std::runtime_error("bind failed");
  return path;
}

std::string ScratchDirectory::LinkLoop(const std::string& first, const std::string& second) const {
  // Targets are bare names, resolved from the link's own directory, so the loop stays inside it.
  std::filesystem::create_symlink(second, PathOf(first));
  std::filesystem::create_symlink(first, PathOf(second));
  return PathOf(first);
}

std::string ContentsOf(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), {});
}
