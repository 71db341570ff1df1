// checker-validate [OPTIONS] [FILE...]: whether the checker judges correct answers to each task
// file correctly, as the input validator of Kattis and DOMjudge and as the jury's tool.

#include "process/program_start.h"
#include "validation/validator_run.h"

int main(int argumentCount, char** arguments) {
  StartProgram(argumentCount, arguments, RunValidator);
}
