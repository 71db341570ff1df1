#pragma once
// A write that a closed pipe or the file-size limit refuses must fail with its error, so that the
// run ends with its own number and report instead of a signal ending the process without a word.

#if defined(_WIN32)
inline void IgnoreOutputSignals() {}  // there a refused write is always a failed call
#else
// Ignores SIGPIPE and SIGXFSZ for the whole process; start-up calls it before anything is written.
void IgnoreOutputSignals();
#endif
