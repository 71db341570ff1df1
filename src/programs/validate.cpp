// checker-validate [--svg FILE] [ARGS...] < TASKFILE: whether the checker judges correct answers
// to the task correctly, as the input validator of Kattis and DOMjudge.

#include "process/program_start.h"
#include "validation/validator_run.h"

int main(int argumentCount, char** arguments) {
  StartProgram(argumentCount, arguments, RunValidator);
}
