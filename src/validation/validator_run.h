#pragma once
// The run of checker-validate, the input validator of Kattis and DOMjudge for task files.

// The validator's whole run: --svg FILE found among the arguments, the task on standard input
// read and computed as the checker does and held against its true length, the finding on
// standard output, and the picture. Exit status 42 for a valid task, 43 for an invalid one, 1
// when standard input cannot be read or the finding or the picture cannot be written.
[[noreturn]] void RunValidator();
