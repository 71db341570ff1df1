#pragma once
// The checker's own values: the task's numbers, the correct length and the contestant's answer.

struct Point {
  double x;
  double y;
};

// In the order in which the task file gives them.
struct TaskInput {
  Point P1;  // the segment's end points
  Point P2;
  Point Centre;   // the circle's centre
  double Radius;  // taken as read: its sign is not tested
};

extern TaskInput Task;
extern double ExpectedLength;
extern double Answer;

// How many of the task file's seven numbers the last reading of it stored; the task validator
// names the first one that could not be read.
extern int TaskNumbersRead;
