// The run-time error numbers that the code names, held against the table of the checker's manual
// page: each entry that describes a number lists that number.

#include "platform/run_error_numbers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct ManualEntry {
  std::vector<int> numbers;  // those of the entry's tag, as "6, 8, 87" or "150 to 162"
  std::string description;   // its lines joined by blanks, with the page's "\-" as "-"
};

// The entries of the "Run-time error numbers" section: a .TP, a .B tag, the description.
std::vector<ManualEntry> RunErrorTable() {
  std::ifstream page(std::string(SOURCE_DIR) + "/man/checker.1.in");
  std::vector<ManualEntry> entries;
  std::string line;
  bool inTable = false;
  bool tagNext = false;
  while (std::getline(page, line)) {
    if (line.rfind(".S", 0) == 0) {
      inTable = line == ".SS Run-time error numbers";
      continue;
    }
    if (!inTable) continue;
    if (line == ".TP") {
      tagNext = true;
    } else if (tagNext) {
      tagNext = false;
      ManualEntry entry;
      for (std::size_t at = line.find_first_of("0123456789"); at != std::string::npos;
           at = line.find_first_of("0123456789", at)) {
        const std::size_t end = std::min(line.find_first_not_of("0123456789", at), line.size());
        entry.numbers.push_back(std::stoi(line.substr(at, end - at)));
        at = end;
      }
      entries.push_back(entry);
    } else if (!entries.empty()) {
      for (std::size_t dash; (dash = line.find("\\-")) != std::string::npos;) line.erase(dash, 1);
      entries.back().description += line + " ";
    }
  }
  return entries;
}

struct Case {
  std::uint16_t number;
  const char* described;  // words of the entry that describes it
};

// 102 and 103, a text file used while it has no name or is not open, are faults of the code that
// calls the text files, not of any file or input; 201, the processor's bound check, is an
// instruction that the programs do not have. The page lists none of them.
const Case cases[] = {
    {RunError::kFileNotFound, "A file does not exist."},
    {RunError::kPathNotFound, "A directory on a file's path does not exist"},
    {RunError::kAccessDenied, "Access denied"},
    {RunError::kInvalidName, "(123, also on Windows for a name of which the code page lacks"},
    {RunError::kFileNameTooLong, "a file name too long (206, also for a name longer than 4095"},
    {RunError::kShortWrite, "put fewer bytes out than the line held"},
    {RunError::kMalformedNumber, "A malformed or missing number"},
    {RunError::kMemoryExhausted, "No memory for the command line or the argument list"},
    {RunError::kInvalidRelease, "A memory release that the memory manager cannot honour"},
    {RunError::kFloatingOverflow, "beyond the range of a double"},
    {RunError::kDivisionByZero, "division by zero (200)"},
    {RunError::kStackOverflow, "stack overflow (202)"},
    {RunError::kFloatingUnderflow, "floating-point underflow (206)"},
    {RunError::kInvalidOperation, "an invalid floating-point operation (207)"},
    {RunError::kIntegerOverflow, "integer overflow (215)"},
    {RunError::kAccessViolation, "an access violation (216)"},
    {RunError::kOtherProcessorFault, "an illegal instruction, a bus error or a single step (217)"},
};

TEST(RunErrorNumbers, EachIsTheNumberOfItsEntryInTheManualPage) {
  const std::vector<ManualEntry> table = RunErrorTable();
  ASSERT_GE(table.size(), 10u);
  for (const Case& c : cases) {
    const ManualEntry* found = nullptr;
    for (const ManualEntry& entry : table) {
      if (entry.description.find(c.described) != std::string::npos) found = &entry;
    }
    ASSERT_NE(found, nullptr) << "no entry says: " << c.described;
    EXPECT_NE(std::find(found->numbers.begin(), found->numbers.end(), c.number),
              found->numbers.end())
        << c.number << " is not the number of the entry that says: " << c.described;
  }
}

}  // namespace
