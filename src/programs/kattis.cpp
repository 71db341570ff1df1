// checker-kattis: the checker as an output validator of Kattis and DOMjudge (judging/kattis.cpp).

#include "judging/judging_system.h"
#include "process/program_start.h"

int main(int argumentCount, char** arguments) {
  StartProgram(argumentCount, arguments, [] { Judge(kKattis); });
}
