// The command-line splitting on arbitrary bytes, against a splitter written from the token rules;
// and the argument vector of a POSIX process joined into one command line and split back.
//
// Input: the command line up to its first zero byte; and, split at every zero byte, the argument
// vector of the round trip (its first piece is the program name as typed).

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_check.h"
#include "platform/os_process.h"
#include "process/arguments.h"
#include "process/memory_manager.h"
#include "textio/short_text.h"

namespace {

// The tokens of a command line by the rules: bytes 1 to 32 separate outside quotes; a quote opens
// or closes its own kind of run, a doubled quote is dropped outside a run of the other kind, and
// inside a run of the other kind a quote is an ordinary byte.
std::vector<std::string> ExpectedTokens(std::string_view line) {
  std::vector<std::string> tokens;
  std::string token;
  bool inToken = false;
  char run = 0;  // the quote of the open run, or 0
  for (std::size_t i = 0; i < line.size(); ++i) {
    const char byte = line[i];
    const bool separator = static_cast<unsigned char>(byte) <= 32;
    if (separator && run == 0) {
      if (inToken) tokens.push_back(token);
      token.clear();
      inToken = false;
      continue;
    }
    inToken = true;
    const bool quote = byte == '"' || byte == '\'';
    if (!quote || (run != 0 && run != byte)) {
      token += byte;
    } else if (i + 1 < line.size() && line[i + 1] == byte) {
      ++i;
    } else {
      run = run == 0 ? byte : 0;
    }
  }
  if (inToken) tokens.push_back(token);
  return tokens;
}

std::string ModulePath() {
  char path[256] = {};
  const ssize_t length = readlink("/proc/self/exe", path, 254);
  return std::string(path, length > 0 ? static_cast<std::size_t>(length) : 0);
}

// Every entry is a zero-terminated block of exactly its length plus one, and the table has room
// for the entries and one more: a resize that names those sizes is served (one that names
// another ends the run with 204).
void CheckArgumentBlocks() {
  const ArgumentListRecord list = ArgumentList;
  FUZZ_CHECK(list.room == list.count + 1);
  FUZZ_CHECK(list.entries[0] != nullptr);
  for (std::int32_t i = 0; i < list.room; ++i) {
    if (list.entries[i] == nullptr) continue;
    const auto size = static_cast<std::int32_t>(std::strlen(list.entries[i])) + 1;
    FUZZ_CHECK(ResizeMemory(list.entries[i], size, size) == list.entries[i]);
  }
  const std::int32_t tableBytes = list.room * static_cast<std::int32_t>(sizeof(char*));
  FUZZ_CHECK(ResizeMemory(list.entries, tableBytes, tableBytes) == list.entries);
  ArgumentList = {nullptr, 0, 0};
}

// The list holds the module path and then the given tokens after the first.
void CheckArgumentList(const std::vector<std::string>& tokens, const std::string& modulePath) {
  const std::int32_t count = static_cast<std::int32_t>(tokens.size());
  FUZZ_CHECK(ArgumentList.count == count);
  FUZZ_CHECK(ArgumentCount() == count - 1);
  FUZZ_CHECK(ArgumentList.entries[0] == modulePath);
  for (std::int32_t i = 1; i < count; ++i) {
    FUZZ_CHECK(ArgumentList.entries[i] != nullptr && ArgumentList.entries[i] == tokens[i]);
    const ShortText text = ArgumentText(i);
    FUZZ_CHECK(View(text) == std::string_view(tokens[i]).substr(0, ShortText::kCapacity));
  }
  if (count > 0) FUZZ_CHECK(View(ArgumentText(0)) == modulePath);
  FUZZ_CHECK(ArgumentText(-1).length == 0 && ArgumentText(count).length == 0);
  CheckArgumentBlocks();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  InitialiseMemoryManager();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string modulePath = ModulePath();
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  // Arbitrary bytes as the command line.
  const std::string line = bytes.substr(0, bytes.find('\0'));
  SplitCommandLineFrom(line.c_str());
  CheckArgumentList(ExpectedTokens(line), modulePath);

  // Arbitrary arguments, joined the way the process's own are, come back exactly.
  std::vector<std::string> arguments;
  for (std::size_t start = 0;;) {
    const std::size_t end = bytes.find('\0', start);
    arguments.push_back(bytes.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  RecordProcessArguments(static_cast<int>(arguments.size()), argv.data());
  SplitCommandLine();
  CheckArgumentList(arguments, modulePath);
  return 0;
}
