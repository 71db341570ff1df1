/*
 * Starts a program as a child process through posix_spawn, with its standard streams on pipes, a
 * pseudo-terminal or a descriptor of the caller, collects what it writes, then reaps it and turns
 * the wait status into one number. The plain, closed-stream and size-limited runs meet in
 * RunOnPipes, which leaves the traffic to ExchangeWithChild; the terminal run and the run on a
 * given descriptor have their own set-up and read loop. The order matters throughout: the child's
 * ends are closed here after the spawn and before reading, because end of file comes only when no
 * writer is left. Signal actions and the file-size limit are state of the whole process.
 */
#include "support/checker_process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>

#include "support/checker_platform.h"

// POSIX leaves this declaration to the program. Spawn passes it on, so a child sees the
// environment of the test process.
extern char** environ;

namespace {
// The exception names the call but not the error number. posix_spawn returns its error instead of
// setting errno, so its callers compare the result with 0.
void CheckCall(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string(what) + " failed");
}

// A run that has not ended by then is taken for one that would never end.
constexpr int kRunTimeLimitMilliseconds = 60'000;

// Spawn attributes that put the signal back to its default action in the child.
void SetDefaultAction(posix_spawnattr_t& attributes, int signalNumber) {
  posix_spawnattr_init(&attributes);
  sigset_t defaults;
  sigemptyset(&defaults);
  sigaddset(&defaults, signalNumber);
  // An ignored signal stays ignored across exec, so a child would inherit that from this process
  // unless the signal is listed here.
  posix_spawnattr_setsigdefault(&attributes, &defaults);
  // The set has no effect without this flag. Setting flags replaces them all, so a caller that
  // adds another must name this one again. The caller also destroys the attributes.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
}

// Returns 0 or an error number; child is set only on success. The executable is taken as a path,
// with no search through PATH.
int Spawn(pid_t& child, const ProgramLaunch& launch, const posix_spawn_file_actions_t& actions,
          const posix_spawnattr_t* attributes) {
  std::vector<char*> pointers;
  // The pointers borrow the strings of launch.argv, which must stay unchanged until posix_spawn
  // returns. The cast is there because the interface takes char* entries, though it does not
  // modify them.
  for (const std::string& argument : launch.argv) {
    pointers.push_back(const_cast<char*>(argument.c_str()));
  }
  pointers.push_back(nullptr);
  return posix_spawn(&child, launch.executable.c_str(), &actions, attributes, pointers.data(),
                     environ);
}

// Starts the program with the argument vector the way the platform under test runs it.
int Spawn(pid_t& child, const std::string& program, const std::vector<std::string>& argv,
          const posix_spawn_file_actions_t& actions, const posix_spawnattr_t* attributes) {
  return Spawn(child, LaunchOf(program, argv), actions, attributes);
}

// Feeds the standard input and drains both output pipes until the child has closed them, or
// until the time limit, when the child's process group is killed.
void ExchangeWithChild(pid_t child, int inputFd, int outputFd, int errorFd,
                       const std::string& input, CheckerOutcome& outcome) {
  // One deadline covers the whole exchange, so a child that writes a little now and then does not
  // renew its time.
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kRunTimeLimitMilliseconds);
  std::size_t written = 0;
  // With nothing to send, closing at once gives the child end of file on its first read.
  if (input.empty()) {
    close(inputFd);
    inputFd = -1;
  }
  // Only the two outputs keep the loop going: a child may end without having read its input.
  while (outputFd >= 0 || errorFd >= 0) {
    pollfd fds[3];
    int count = 0;
    // The array is rebuilt on each round, so a stream that was closed (-1) drops out and the first
    // count entries are the live ones.
    if (outputFd >= 0) fds[count++] = {outputFd, POLLIN, 0};
    if (errorFd >= 0) fds[count++] = {errorFd, POLLIN, 0};
    if (inputFd >= 0) fds[count++] = {inputFd, POLLOUT, 0};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    // A negative timeout would make poll wait for ever. When the deadline passed 5 ms ago, left is
    // -5 and poll gets 0, which only looks at what is ready now.
    const int ready = poll(fds, count, static_cast<int>(std::max<long>(left.count(), 0)));
    CheckCall(ready >= 0, "poll");
    if (ready == 0) {
      outcome.timedOut = true;
      // The negative number addresses a process group, which works because RunOnPipes made the
      // child the leader of its own. The child still has to be reaped by the caller, which then
      // sees 128 + 9 = 137 if the kill ended it.
      kill(-child, SIGKILL);
      for (const int fd : {inputFd, outputFd, errorFd}) {
        if (fd >= 0) close(fd);
      }
      return;
    }
    for (int i = 0; i < count; ++i) {
      // Hang-ups and errors are reported here too, without being asked for; the read or write
      // below then tells which end was reached.
      if (fds[i].revents == 0) continue;
      if (fds[i].fd == inputFd) {
        const ssize_t n = write(inputFd, input.data() + written, input.size() - written);
        if (n > 0) written += static_cast<std::size_t>(n);
        // A write may take only part of the text, so written carries the position to the next
        // round. A negative result, such as EPIPE from a child that closed its input, ends the
        // feeding without failing the run.
        if (n < 0 || written == input.size()) {
          close(inputFd);
          inputFd = -1;
        }
        continue;
      }
      char chunk[4096];
      const ssize_t n = read(fds[i].fd, chunk, sizeof chunk);
      std::string& sink = fds[i].fd == outputFd ? outcome.standardOutput : outcome.standardError;
      if (n > 0) {
        sink.append(chunk, static_cast<std::size_t>(n));
      } else {
        // Both end of file (0) and a read error finish the stream. The comparison below uses the
        // number kept in fds, which closing does not change.
        close(fds[i].fd);
        (fds[i].fd == outputFd ? outputFd : errorFd) = -1;
      }
    }
  }
  // Still open when the child closed both outputs before taking all of its input.
  if (inputFd >= 0) close(inputFd);
}
}  // namespace

std::string CheckerBinary() {
  return CHECKER_BINARY;
}

CheckerOutcome RunCheckerWithArgv(const std::vector<std::string>& argv,
                                  const std::string& standardInput) {
  return RunProgramWithArgv(CHECKER_BINARY, argv, standardInput);
}

namespace {
// Runs the program on three pipes, with the given stream closed instead (or none, -1).
CheckerOutcome RunOnPipes(const ProgramLaunch& launch, const std::string& standardInput,
                          int closedStream) {
  int input[2], output[2], error[2];
  // Close-on-exec keeps these descriptors out of the child, while the copies made by dup2 lose the
  // flag. A child holding the writing end of its own input would never see end of file there.
  CheckCall(
      pipe2(input, O_CLOEXEC) == 0 && pipe2(output, O_CLOEXEC) == 0 && pipe2(error, O_CLOEXEC) == 0,
      "pipe2");
  // A child that ends before reading its input would otherwise kill the test process at the next
  // write; now the write fails with EPIPE.
  signal(SIGPIPE, SIG_IGN);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Indexed by the child's stream number: it reads from 0 and writes to 1 and 2.
  const int ends[3] = {input[0], output[1], error[1]};
  for (int stream = 0; stream < 3; ++stream) {
    if (stream == closedStream) {
      posix_spawn_file_actions_addclose(&actions, stream);
    } else {
      posix_spawn_file_actions_adddup2(&actions, ends[stream], stream);
    }
  }
  // The child's SIGXFSZ and SIGPIPE at their default actions, as a judging system leaves them.
  posix_spawnattr_t attributes;
  SetDefaultAction(attributes, SIGXFSZ);
  // A group of its own, so that a run over the time limit is killed with whatever it started.
  posix_spawnattr_setpgroup(&attributes, 0);
  // Replaces the flags that SetDefaultAction set, so the signal flag is repeated beside the one
  // for the group.
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

  pid_t child;
  const int spawned = Spawn(child, launch, actions, &attributes);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  // Done before the result is checked, and needed before any reading: a writing end left open here
  // would keep the output pipes from ever reaching end of file.
  close(input[0]);
  close(output[1]);
  close(error[1]);
  CheckCall(spawned == 0, "posix_spawn");

  CheckerOutcome outcome{"", "", -1};
  ExchangeWithChild(child, input[1], output[0], error[0], standardInput, outcome);
  int status = 0;
  CheckCall(waitpid(child, &status, 0) == child, "waitpid");
  // An exit with 42 gives 42; a death by SIGXFSZ, signal 25 on x86 Linux, gives 128 + 25 = 153.
  outcome.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return outcome;
}
}  // namespace

CheckerOutcome RunProgramWithStreamClosed(const std::string& program,
                                          const std::vector<std::string>& argv, int stream,
                                          const std::string& standardInput) {
  // A closed output stream leaves its pipe without a writer, so it reads as empty; with stream 0
  // closed, the text offered meets a pipe without a reader and is dropped.
  return RunOnPipes(LaunchOf(program, argv), standardInput, stream);
}

// The limit is set in this process, which the child inherits, and put back at once.
CheckerOutcome RunProgramWithFileSizeLimit(const std::string& program,
                                           const std::vector<std::string>& argv, long bytes,
                                           const std::string& standardInput) {
  rlimit saved;
  CheckCall(getrlimit(RLIMIT_FSIZE, &saved) == 0, "getrlimit");
  rlimit limited = saved;
  // Only the soft limit is lowered. The hard one stays as it was, which is what allows the old
  // value to be set again without privileges.
  limited.rlim_cur = static_cast<rlim_t>(bytes);
  CheckCall(setrlimit(RLIMIT_FSIZE, &limited) == 0, "setrlimit");
  signal(SIGXFSZ, SIG_IGN);  // this process writes nothing meanwhile, but must not die if it did
  CheckerOutcome outcome = RunOnPipes(LaunchOf(program, argv), standardInput, -1);
  CheckCall(setrlimit(RLIMIT_FSIZE, &saved) == 0, "setrlimit");
  return outcome;
}

CheckerOutcome RunProgramWithArgv(const std::string& program, const std::vector<std::string>& argv,
                                  const std::string& standardInput) {
  return RunLaunch(LaunchOf(program, argv), standardInput);
}

CheckerOutcome RunLaunch(const ProgramLaunch& launch, const std::string& standardInput) {
  return RunOnPipes(launch, standardInput, -1);
}

CheckerOutcome RunProgramOnTerminal(const std::string& program,
                                    const std::vector<std::string>& argv) {
  const int master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  // The terminal's other side can be opened only after it has been granted and unlocked.
  CheckCall(master >= 0 && grantpt(master) == 0 && unlockpt(master) == 0, "posix_openpt");
  const int terminal = open(ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
  CheckCall(terminal >= 0, "opening the terminal");
  termios mode;
  CheckCall(tcgetattr(terminal, &mode) == 0, "tcgetattr");
  // In its usual mode a terminal turns a written LF into CR LF. The mode belongs to the terminal
  // and not to the descriptor, so it also holds for the child's copy.
  cfmakeraw(&mode);
  CheckCall(tcsetattr(terminal, TCSANOW, &mode) == 0, "tcsetattr");
  int error[2];
  CheckCall(pipe2(error, O_CLOEXEC) == 0, "pipe2");

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, terminal, 1);
  posix_spawn_file_actions_adddup2(&actions, error[1], 2);
  pid_t child;
  // Without attributes the child stays in this process's group, and the loop below waits without a
  // time limit, so timedOut stays false on this path.
  const int spawned = Spawn(child, program, argv, actions, nullptr);
  posix_spawn_file_actions_destroy(&actions);
  // While this copy is open the master never reports a hang-up, and the loop below would not end.
  close(terminal);
  close(error[1]);
  CheckCall(spawned == 0, "posix_spawn");

  // The terminal's side reads fail with EIO once the child has closed its end.
  CheckerOutcome outcome{"", "", -1};
  int output = master;
  int errors = error[0];
  while (output >= 0 || errors >= 0) {
    pollfd fds[2];
    int count = 0;
    if (output >= 0) fds[count++] = {output, POLLIN, 0};
    if (errors >= 0) fds[count++] = {errors, POLLIN, 0};
    CheckCall(poll(fds, count, -1) >= 0, "poll");
    for (int i = 0; i < count; ++i) {
      if (fds[i].revents == 0) continue;
      char chunk[4096];
      const ssize_t n = read(fds[i].fd, chunk, sizeof chunk);
      std::string& sink = fds[i].fd == output ? outcome.standardOutput : outcome.standardError;
      if (n > 0) {
        sink.append(chunk, static_cast<std::size_t>(n));
      } else {
        close(fds[i].fd);
        (fds[i].fd == output ? output : errors) = -1;
      }
    }
  }
  int status = 0;
  CheckCall(waitpid(child, &status, 0) == child, "waitpid");
  outcome.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return outcome;
}

CheckerOutcome RunChecker(const std::vector<std::string>& arguments,
                          const std::string& standardInput) {
  std::vector<std::string> argv{CHECKER_BINARY};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return RunCheckerWithArgv(argv, standardInput);
}

// The descriptor stays the caller's: the child gets a copy as its stream 1, and it is not closed
// here.
CheckerOutcome RunCheckerWithOutput(const std::vector<std::string>& arguments, int outputFd) {
  int error[2];
  CheckCall(pipe2(error, O_CLOEXEC) == 0, "pipe2");
  const int input = open("/dev/null", O_RDONLY | O_CLOEXEC);
  CheckCall(input >= 0, "opening /dev/null");

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, input, 0);
  posix_spawn_file_actions_adddup2(&actions, outputFd, 1);
  posix_spawn_file_actions_adddup2(&actions, error[1], 2);
  // This process ignores SIGPIPE for its own pipes; the checker must not inherit that.
  posix_spawnattr_t attributes;
  SetDefaultAction(attributes, SIGPIPE);

  std::vector<std::string> argv{CHECKER_BINARY};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  pid_t child;
  const int spawned = Spawn(child, CHECKER_BINARY, argv, actions, &attributes);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attributes);
  close(input);
  close(error[1]);
  CheckCall(spawned == 0, "posix_spawn");

  CheckerOutcome outcome{"", "", -1};
  char chunk[4096];
  ssize_t n;
  // Standard error is the only pipe to drain, so plain blocking reads do without poll.
  while ((n = read(error[0], chunk, sizeof chunk)) > 0) {
    outcome.standardError.append(chunk, static_cast<std::size_t>(n));
  }
  close(error[0]);
  int status = 0;
  CheckCall(waitpid(child, &status, 0) == child, "waitpid");
  outcome.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  return outcome;
}

// The two texts go in as they are, with no padding or rounding, and the line ends in CR LF on both
// platforms.
std::string WrongAnswerLine(const std::string& answer, const std::string& expected) {
  return "Vale vastus " + answer + ", peaks olema " + expected + "\r\n";
}

std::string ProgramOnPath(const std::string& name) {
  const char* path = std::getenv("PATH");
  std::string directories = path != nullptr ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  // With "/usr/bin:/bin" (13 characters) the first colon is at 8, giving "/usr/bin"; start becomes
  // 9, no colon follows, so end is 13 and gives "/bin"; start 14 then ends the loop.
  while (start <= directories.size()) {
    const std::size_t end = std::min(directories.find(':', start), directories.size());
    const std::string candidate = directories.substr(start, end - start) + "/" + name;
    struct stat file;
    // The regular-file test keeps out directories, which can pass the execute check as well. stat
    // follows links, so a link to a program counts.
    if (stat(candidate.c_str(), &file) == 0 && S_ISREG(file.st_mode) &&
        access(candidate.c_str(), X_OK) == 0) {
      return candidate;
    }
    start = end + 1;
  }
  return "";
}
