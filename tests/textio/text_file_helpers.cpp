/*
 * Opens a text file by name and collects its bytes one refill at a time until a refill delivers
 * none.
 */
#include "textio/text_file_helpers.h"

#include "textio/short_text.h"

void OpenNamed(TextFile& file, const std::string& name) {
  AssignText(file, name);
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
