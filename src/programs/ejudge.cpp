// checker-ejudge: the checker as an ejudge checker (judging/ejudge.cpp).

#include "judging/judging_system.h"
#include "process/program_start.h"

int main(int argumentCount, char** arguments) {
  StartProgram(argumentCount, arguments, [] { Judge(kEjudge); });
}
