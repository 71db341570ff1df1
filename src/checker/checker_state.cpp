/*
 * Defines the values that reading, geometry and verdict share, zero at start.
 */
#include "checker/checker_state.h"

TaskInput Task = {};
double ExpectedLength = 0;
double Answer = 0;
int TaskNumbersRead = 0;
