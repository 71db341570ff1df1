// checker-testlib: the checker with the exit statuses and result files of testlib-style judges
// (judging/testlib.cpp).

#include "judging/judging_system.h"
#include "process/program_start.h"

int main(int argumentCount, char** arguments) {
  StartProgram(argumentCount, arguments, [] { Judge(kTestlib); });
}
