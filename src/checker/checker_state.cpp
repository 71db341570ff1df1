#include "checker/checker_state.h"

TaskInput Task = {};
double ExpectedLength = 0;
double Answer = 0;
