#pragma once
// Runs the real checker binary (or another program) as a separate process and collects what it
// wrote and how it ended.

#include <string>
#include <vector>

struct CheckerOutcome {
  std::string standardOutput;
  std::string standardError;
  int exitStatus;         // the exit status, or 128 + the signal number when a signal ended it
  bool timedOut = false;  // killed when it had not ended after a minute
};

// Starts the checker with the given argument vector, whose first entry is argument 0 as the
// process sees it; standard input is the given text.
CheckerOutcome RunCheckerWithArgv(const std::vector<std::string>& argv,
                                  const std::string& standardInput = "");

// Runs exactly this executable with exactly this argument vector, as RunProgramWithArgv does
// once the platform has said how the program is started.
struct ProgramLaunch;
CheckerOutcome RunLaunch(const ProgramLaunch& launch, const std::string& standardInput = "");

// Starts the given program (a copy of the checker, say) with the given argument vector.
CheckerOutcome RunProgramWithArgv(const std::string& program, const std::vector<std::string>& argv,
                                  const std::string& standardInput = "");

// Starts the given program with one of its standard streams (0, 1 or 2) closed; what it wrote to
// the other two is collected.
CheckerOutcome RunProgramWithStreamClosed(const std::string& program,
                                          const std::vector<std::string>& argv, int stream,
                                          const std::string& standardInput = "");

// Starts the given program with a limit on the size of the files it writes, as a judging system
// sets it; SIGXFSZ is at its default action.
CheckerOutcome RunProgramWithFileSizeLimit(const std::string& program,
                                           const std::vector<std::string>& argv, long bytes,
                                           const std::string& standardInput = "");

// Starts the given program with a pseudo-terminal in raw mode (no line-end translation) as its
// standard output and an empty standard input; what reached the terminal is the standard output.
CheckerOutcome RunProgramOnTerminal(const std::string& program,
                                    const std::vector<std::string>& argv);

// Starts the checker by its path with these arguments after the program path.
CheckerOutcome RunChecker(const std::vector<std::string>& arguments,
                          const std::string& standardInput = "");

// Starts the checker by its path with these arguments and its standard output on the given
// descriptor (a file, a device, or a pipe whose reading end is already closed), with SIGPIPE at
// its default action as a judging system leaves it. The outcome's standardOutput stays empty.
CheckerOutcome RunCheckerWithOutput(const std::vector<std::string>& arguments, int outputFd);

// The first executable file of this name in the directories of PATH (/usr/bin:/bin without one),
// or the empty string.
std::string ProgramOnPath(const std::string& name);

// The path of the checker binary under test.
std::string CheckerBinary();

// The wrong-answer line for two numbers already in their 23-character form.
std::string WrongAnswerLine(const std::string& answer, const std::string& expected);
