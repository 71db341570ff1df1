#pragma once
// The command line of checker-validate: checker-validate [OPTIONS] [FILE...].
//
//   --lenient                whatever the checker reads, instead of the task's layout
//   --coordinates MIN MAX    every coordinate within MIN to MAX
//   --radius MIN MAX         the radius within MIN to MAX
//   --integers               every number an integer
//   --answer                 the true length as the answer file's text (NAME.ans beside NAME.in)
//   --force                  with --answer, an existing answer file is written over
//   --svg FILE, --svg=FILE   a picture of the task
//   --help, --version
//   --                       every argument after it is a file
//
// A judging system passes a test group's flags to every input validator of a problem, so an
// option that the validator does not know is no error: it is named on standard error as ignored,
// and so is a bare argument that names no file (such flags are often bare words).

#include <cstdint>

#include "textio/short_text.h"
#include "validation/task_validation.h"

struct ValidatorOptions {
  ValidationRules rules;
  bool answer = false;
  bool force = false;
  bool help = false;
  bool version = false;
  bool picture = false;
  ShortText pictureName;
  std::int32_t fileCount = 0;
};

// Called for each file argument, with its index in the argument list.
using FileArgumentVisit = void (*)(std::int32_t index);

// Without visit, reads the arguments into the options and writes the note of each ignored one to
// standard error. With visit, calls it for each file argument in turn and leaves the options as
// they are. False after writing what is wrong to standard error: a known option without
// its values, a bound that is not a number, an empty or too long picture name.
bool ReadValidatorOptions(ValidatorOptions& options, FileArgumentVisit visit);

// The argument as the name of a file that the validator reads, whole, in the ShortText that the
// validator keeps it in: a longer name would be cut and name another file, and gives the empty
// text and IoStatus 206; a name the code page cannot hold gives 123 (Windows).
ShortText ValidatorFileName(std::int32_t index);
