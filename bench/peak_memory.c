/* Prints the peak resident size (VmHWM) and the peak address-space size (VmPeak) of one run of a
 * command, read from /proc as the process exits. The rusage of a child is no measure here: it
 * counts the pages of the parent that the child shared before its exec.
 *   peak_memory [-i INPUT] COMMAND...  */
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <string.h>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>

static long status_field(pid_t child, const char* name) {
  char path[64], line[256];
  snprintf(path, sizeof path, "/proc/%d/status", (int)child);
  FILE* status = fopen(path, "r");
  long value = -1;
  while (status != NULL && fgets(line, sizeof line, status) != NULL) {
    if (strncmp(line, name, strlen(name)) == 0) sscanf(line + strlen(name), ": %ld", &value);
  }
  if (status != NULL) fclose(status);
  return value;
}

int main(int argc, char** argv) {
  char** command = argv + 1;
  const char* input = NULL;
  if (argc > 2 && strcmp(command[0], "-i") == 0) {
    input = command[1];
    command += 2;
  }
  if (command[0] == NULL) {
    fprintf(stderr, "usage: %s [-i INPUT] COMMAND...\n", argv[0]);
    return 2;
  }
  pid_t child = fork();
  if (child == 0) {
    int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    if (input != NULL) dup2(open(input, O_RDONLY), 0);
    ptrace(PTRACE_TRACEME, 0, NULL, NULL);
    execv(command[0], command);
    _exit(127);
  }
  int status;
  waitpid(child, &status, 0); /* stopped at its exec */
  ptrace(PTRACE_SETOPTIONS, child, NULL, (void*)PTRACE_O_TRACEEXIT);
  ptrace(PTRACE_CONT, child, NULL, NULL);
  long resident = -1, address_space = -1;
  for (;;) {
    waitpid(child, &status, 0);
    if (WIFEXITED(status) || WIFSIGNALED(status)) break;
    if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
      resident = status_field(child, "VmHWM");
      address_space = status_field(child, "VmPeak");
    }
    int pass = WIFSTOPPED(status) && WSTOPSIG(status) != SIGTRAP ? WSTOPSIG(status) : 0;
    ptrace(PTRACE_CONT, child, NULL, (void*)(long)pass);
  }
  printf("peak resident %ld KiB, peak address space %ld KiB\n", resident, address_space);
  return resident < 0;
}
