#include "validation/validator_options.h"

#include <cstring>
#include <string_view>

#include "platform/run_error_numbers.h"
#include "process/arguments.h"
#include "textio/parse_real.h"
#include "textio/text_file.h"
#include "textio/text_lines.h"

namespace {

// The largest double as an extended real: a bound beyond it is refused before it is stored.
constexpr ExtendedReal kLargestDouble = ExtendedFromBits(0x3FFF + 1023, 0xFFFFFFFFFFFFF800u);

// The program whose options these are, first in each complaint.
std::string_view programName = "checker-validate";

void Complain(std::string_view what, std::string_view argument) {
  ShortText line = MakeShortText(programName);
  AppendText(line, ": ");
  AppendText(line, what);
  AppendText(line, argument);
  WriteLineQuietly(ErrorOutput, View(line));
}

// The whole argument, which may be longer than a ShortText.
std::string_view WholeArgument(std::int32_t index) {
  const char* text = ArgumentList.entries[index];
  return {text, std::strlen(text)};
}

// A bound: a number as the checker reads it, within the double range.
bool ReadBound(std::int32_t index, double& bound) {
  if (index > ArgumentCount()) return false;
  std::int32_t errorPosition = 0;
  const ExtendedReal value = ParseReal(WholeArgument(index), errorPosition);
  if (errorPosition != 0 || Magnitude(value) > kLargestDouble) return false;
  bound = StoreDouble(value);
  return true;
}

bool ReadBounds(std::int32_t& index, bool& bounded, double& least, double& most) {
  const std::string_view option = WholeArgument(index);
  if (!ReadBound(index + 1, least) || !ReadBound(index + 2, most) || least > most) {
    Complain("wants two numbers, the least and the most, after ", option);
    return false;
  }
  bounded = true;
  index += 2;
  return true;
}

// A bare argument names a file unless no such file exists: a judging system's flags for the
// problem's other validators are often bare words ("max_n 1000"), and they are ignored.
bool NamesAFile(std::int32_t index) {
  const ShortText name = ValidatorFileName(index);
  if (IoStatus != 0) {
    IoStatus = 0;
    return true;  // its failure is told when it is read
  }
  TextFile file;
  AssignText(file, View(name));
  OpenForReading(file);
  const std::uint16_t error = IoStatus;
  IoStatus = 0;
  if (error == 0) CloseText(file);
  IoStatus = 0;
  return error != RunError::kFileNotFound && error != RunError::kPathNotFound;
}

bool SetPictureName(ValidatorOptions& options, std::string_view name) {
  if (name.empty() || name.size() > ShortText::kCapacity) {
    Complain("--svg wants the name of the picture's file, of 1 to 255 bytes", "");
    return false;
  }
  options.picture = true;
  options.pictureName = MakeShortText(name);
  return true;
}
}  // namespace

bool ReadRuleOption(std::int32_t& index, ValidationRules& rules, bool& failed,
                    std::string_view program) {
  programName = program;
  const std::string_view argument = WholeArgument(index);
  failed = false;
  if (argument == "--lenient") {
    rules.lenient = true;
  } else if (argument == "--integers") {
    rules.integers = true;
  } else if (argument == "--coordinates") {
    failed =
        !ReadBounds(index, rules.coordinatesBounded, rules.coordinatesLeast, rules.coordinatesMost);
  } else if (argument == "--radius") {
    failed = !ReadBounds(index, rules.radiusBounded, rules.radiusLeast, rules.radiusMost);
  } else {
    return false;
  }
  return true;
}

bool ReadValidatorOptions(ValidatorOptions& readOptions, FileArgumentVisit visit) {
  // The walk that visits the files leaves the options as the first walk read them whole.
  ValidatorOptions walked;
  ValidatorOptions& options = visit == nullptr ? readOptions : walked;
  options = {};
  bool onlyFiles = false;
  for (std::int32_t i = 1; i <= ArgumentCount(); ++i) {
    const std::string_view argument = WholeArgument(i);
    const bool bare = argument.empty() || argument[0] != '-' || argument == "-";
    if (onlyFiles || (bare && NamesAFile(i))) {
      ++options.fileCount;
      if (visit != nullptr) visit(i);
    } else if (bare) {
      if (visit == nullptr) Complain("ignores an argument that names no file: ", argument);
    } else if (argument == "--") {
      onlyFiles = true;
    } else if (bool failed = false; ReadRuleOption(i, options.rules, failed)) {
      if (failed) return false;
    } else if (argument == "--answer") {
      options.answer = true;
    } else if (argument == "--force") {
      options.force = true;
    } else if (argument == "--help") {
      options.help = true;
    } else if (argument == "--version") {
      options.version = true;
    } else if (argument == "--svg") {
      const std::string_view name = i < ArgumentCount() ? WholeArgument(++i) : "";
      if (!SetPictureName(options, name)) return false;
    } else if (argument.substr(0, 6) == "--svg=") {
      if (!SetPictureName(options, argument.substr(6))) return false;
    } else if (visit == nullptr) {
      Complain("ignores an argument that it does not know: ", argument);
    }
  }
  return true;
}

ShortText ValidatorFileName(std::int32_t index) {
  const std::string_view name = FileNameArgument(index);
  if (IoStatus == 0 && name.size() > ShortText::kCapacity) IoStatus = RunError::kFileNameTooLong;
  if (IoStatus != 0) return {};
  return MakeShortText(name);
}
