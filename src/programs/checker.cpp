// checker TASKFILE ANSWERFILE: the verdict on the answer as one line on standard output, or a
// run-time error as the exit status and its report.

#include "checker/checker_run.h"
#include "process/program_start.h"

int main(int argumentCount, char** arguments) {
  StartProgram(argumentCount, arguments, RunChecker);
}
