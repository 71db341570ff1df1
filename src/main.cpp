#include "checker/checker_run.h"
#include "platform/os_process.h"
#include "process/start_up.h"

int main(int argumentCount, char** arguments) {
  RecordProcessArguments(argumentCount, arguments);
  ProcessEntry(RunChecker);
}
