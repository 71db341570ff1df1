/* Times two commands over many alternating runs and prints the ratios of their median wall times
 * and of their median CPU times (user and system, of the child alone). Alternating the runs exposes both commands to the same load of a shared
 * machine.
 *   startup_ratio RUNS [-i INPUT] [-r FILE] COMMAND... -- BASELINE...
 * With -i, the command's standard input is the file INPUT (the baseline's stays as it is). With
 * -r, FILE is removed before every run of either, so that each creates it afresh. Both
 * write their standard output and error to /dev/null; a run that does not end by exit stops the benchmark. */
#include <fcntl.h>
#include <spawn.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

struct sample {
  double wall_us;
  double cpu_us;
};

static double microseconds(struct timeval time) {
  return time.tv_sec * 1e6 + time.tv_usec;
}

static struct sample run_once(char** argv, const char* input) {
  struct timespec start, end;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  if (input != NULL) posix_spawn_file_actions_addopen(&actions, 0, input, O_RDONLY, 0);
  clock_gettime(CLOCK_MONOTONIC, &start);
  pid_t child;
  if (posix_spawn(&child, argv[0], &actions, NULL, argv, environ) != 0) {
    perror(argv[0]);
    exit(2);
  }
  int status;
  struct rusage usage;
  wait4(child, &status, 0, &usage);
  clock_gettime(CLOCK_MONOTONIC, &end);
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status)) {
    fprintf(stderr, "%s did not exit\n", argv[0]);
    exit(2);
  }
  struct sample sample;
  sample.wall_us = (end.tv_sec - start.tv_sec) * 1e6 + (end.tv_nsec - start.tv_nsec) / 1e3;
  sample.cpu_us = microseconds(usage.ru_utime) + microseconds(usage.ru_stime);
  return sample;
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
    fprintf(stderr, "usage: %s RUNS [-i INPUT] [-r FILE] COMMAND... -- BASELINE...\n", argv[0]);
    return 2;
  }
  int runs = atoi(argv[1]);
  char** command = argv + 2;
  const char *input = NULL, *removed = NULL;
  while (command[0] != NULL && command[0][0] == '-' && command[1] != NULL) {
    if (strcmp(command[0], "-i") == 0) {
      input = command[1];
    } else if (strcmp(command[0], "-r") == 0) {
      removed = command[1];
    } else {
      break;
    }
    command += 2;
  }
  char** baseline = NULL;
  for (int i = 2; i < argc; ++i) {
    if (strcmp(argv[i], "--") == 0) {
      argv[i] = NULL;
      baseline = argv + i + 1;
    }
  }
  if (runs < 1 || baseline == NULL || baseline[0] == NULL || command[0] == NULL) return 2;
  double* times = malloc(sizeof(double) * runs * 4);
  double *command_wall = times, *baseline_wall = times + runs;
  double *command_cpu = times + 2 * runs, *baseline_cpu = times + 3 * runs;
  for (int i = 0; i < runs; ++i) {
    if (removed != NULL) unlink(removed);
    struct sample ours = run_once(command, input);
    if (removed != NULL) unlink(removed);
    struct sample theirs = run_once(baseline, NULL);
    command_wall[i] = ours.wall_us;
    command_cpu[i] = ours.cpu_us;
    baseline_wall[i] = theirs.wall_us;
    baseline_cpu[i] = theirs.cpu_us;
  }
  double wall = median(command_wall, runs), wall_base = median(baseline_wall, runs);
  double cpu = median(command_cpu, runs), cpu_base = median(baseline_cpu, runs);
  printf("runs %d: wall %.1f us against %.1f us, ratio %.3f; cpu %.1f us against %.1f us, ratio "
         "%.3f\n",
         runs, wall, wall_base, wall / wall_base, cpu, cpu_base, cpu_base > 0 ? cpu / cpu_base : 0);
  return 0;
}
