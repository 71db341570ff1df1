/* The start-up baseline: the least a program can do for one check. It reads the task file and the
 * answer file with open and read, takes the numbers with strtod, works out the length in long
 * double and prints the verdict line. Linked statically, like the checker. */
#include <fcntl.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

static int read_numbers(const char* path, double* numbers, int wanted) {
  char text[4096];
  int fd = open(path, O_RDONLY);
  if (fd < 0) return 0;
  ssize_t length = read(fd, text, sizeof text - 1);
  close(fd);
  if (length < 0) return 0;
  text[length] = 0;
  char* position = text;
  for (int i = 0; i < wanted; ++i) {
    char* end;
    numbers[i] = strtod(position, &end);
    if (end == position) return 0;
    position = end;
  }
  return 1;
}

int main(int argc, char** argv) {
  double task[7], answer;
  if (argc != 3 || !read_numbers(argv[1], task, 7) || !read_numbers(argv[2], &answer, 1)) return 2;
  long double dx = task[2] - task[0], dy = task[3] - task[1];
  long double fx = task[0] - task[4], fy = task[1] - task[5];
  long double a = dx * dx + dy * dy, b = 2 * (dx * fx + dy * fy);
  long double c = fx * fx + fy * fy - (long double)task[6] * task[6];
  long double d = b * b - 4 * a * c, length = 0;
  if (a != 0 && d >= 0) {
    long double t1 = (-b - sqrtl(d)) / (2 * a), t2 = (-b + sqrtl(d)) / (2 * a);
    if (t1 < 0) t1 = 0;
    if (t2 > 1) t2 = 1;
    if (t2 > t1) length = (t2 - t1) * sqrtl(a);
  }
  const char* verdict = fabsl(answer - length) <= length * 0.01L ? "Korras\r\n" : "Vale vastus\r\n";
  return write(1, verdict, strlen(verdict)) < 0;
}
