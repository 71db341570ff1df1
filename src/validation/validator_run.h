#pragma once
// The run of checker-validate: whether the checker judges correct answers to each task file
// correctly, as the input validator of Kattis and DOMjudge and as the jury's tool for a test set.

// The validator's whole run: the options (validator_options.h), then each task file named, or
// the task on standard input, read (strictly, unless --lenient), computed as the checker does and
// held against its exact true length; a finding line each, the picture, the answers. Exit status
// 42 when every task is valid, 43 when one is not, 1 when a file cannot be read or written or an
// option is misused; 0 after --help and --version.
[[noreturn]] void RunValidator();
