#include "process/system_set_up.h"

#include "platform/os_files.h"
#include "process/arguments.h"
#include "process/memory_manager.h"
#include "textio/text_file.h"

namespace {
const Module systemModules[] = {{SystemSetUp, nullptr}};
}
ModuleTableRecord ModuleTable = {1, 0, systemModules};

void InitialiseModules() {
  for (std::int32_t position = 1; position <= ModuleTable.moduleCount; ++position) {
    const Module& module = ModuleTable.modules[position - 1];
    if (module.initialiser != nullptr) module.initialiser();
    ModuleTable.initialisedCount = position;
  }
}

// The standard files are bound before the command line is split, so that a failure to obtain
// memory for the arguments is still reported on standard output.
void SystemSetUp() {
  InitialiseMemoryManager();

  StandardInputHandle = StandardStreamHandle(StandardStream::kInput);
  StandardOutputHandle = StandardStreamHandle(StandardStream::kOutput);
  StandardErrorHandle = StandardStreamHandle(StandardStream::kError);

  BindStandardFile(ConsoleInput, ModeInput, StandardInputHandle);
  BindStandardFile(ConsoleOutput, ModeOutput, StandardOutputHandle);
  BindStandardFile(ReportOutput, ModeOutput, StandardOutputHandle);
  BindStandardFile(ErrorOutput, ModeOutput, StandardErrorHandle);

  SplitCommandLine();

  IoStatus = 0;
  OsErrorCode = 0;
}
