/* Times two commands over many alternating runs and prints the ratio of their median wall times.
 * Alternating the runs exposes both commands to the same load of a shared machine.
 *   startup_ratio RUNS COMMAND... -- BASELINE...  */
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/wait.h>
#include <time.h>
#include <fcntl.h>

extern char** environ;

static double run_once(char** argv) {
  struct timespec start, end;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  clock_gettime(CLOCK_MONOTONIC, &start);
  pid_t child;
  if (posix_spawn(&child, argv[0], &actions, NULL, argv, environ) != 0) {
    perror(argv[0]);
    exit(2);
  }
  int status;
  waitpid(child, &status, 0);
  clock_gettime(CLOCK_MONOTONIC, &end);
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status)) exit(2);
  return (end.tv_sec - start.tv_sec) * 1e6 + (end.tv_nsec - start.tv_nsec) / 1e3;
}

static int compare(const void* a, const void* b) {
  double x = *(const double*)a, y = *(const double*)b;
  return (x > y) - (x < y);
}

static double median(double* values, int count) {
  qsort(values, count, sizeof *values, compare);
  return count % 2 ? values[count / 2] : (values[count / 2 - 1] + values[count / 2]) / 2;
}

int main(int argc, char** argv) {
  if (argc < 5) {
    fprintf(stderr, "usage: %s RUNS COMMAND... -- BASELINE...\n", argv[0]);
    return 2;
  }
  int runs = atoi(argv[1]);
  char** command = argv + 2;
  char** baseline = NULL;
  for (int i = 2; i < argc; ++i) {
    if (strcmp(argv[i], "--") == 0) {
      argv[i] = NULL;
      baseline = argv + i + 1;
    }
  }
  if (runs < 1 || baseline == NULL || baseline[0] == NULL) return 2;
  double* commandTimes = malloc(sizeof(double) * runs);
  double* baselineTimes = malloc(sizeof(double) * runs);
  for (int i = 0; i < runs; ++i) {
    commandTimes[i] = run_once(command);
    baselineTimes[i] = run_once(baseline);
  }
  double commandMedian = median(commandTimes, runs), baselineMedian = median(baselineTimes, runs);
  printf("runs %d, median %.1f us against a baseline of %.1f us: ratio %.3f\n", runs, commandMedian,
         baselineMedian, commandMedian / baselineMedian);
  return 0;
}
