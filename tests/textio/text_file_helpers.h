#pragma once
// The steps that bind and open a TextFile on a file, as the checker does, and read it whole.

#include <string>

#include "textio/text_file.h"

// AssignText and OpenForReading, as the checker opens its files.
void OpenNamed(TextFile& file, const std::string& name);

// Every byte that the refills of an open input file deliver, up to the end of the file.
std::string ReadAll(TextFile& file);
