// checker-cms: the checker as a CMS comparator (judging/cms.cpp).

#include "judging/judging_system.h"
#include "process/program_start.h"

int main(int argumentCount, char** arguments) {
  StartProgram(argumentCount, arguments, [] { Judge(kCms); });
}
