/*
 * Records the arguments first, then hands RunChecker over to ProcessEntry.
 */
#include "checker/checker_run.h"
#include "platform/os_process.h"
#include "process/process_entry.h"

int main(int argumentCount, char** arguments) {
  RecordProcessArguments(argumentCount, arguments);
  ProcessEntry(RunChecker);
}
