// The programs end their process with the exit system call and the tests with _exit, both of
// which skip the handlers that write the coverage counters out. In the coverage build every call
// of either comes here first (the link wraps them).

extern "C" void __gcov_dump();
extern "C" [[noreturn]] void __real__exit(int status);
// Weak: a test program that does not link the platform has no exit system call to wrap.
extern "C" [[noreturn, gnu::weak]] void __real_ExitProcessGroup(int status);

extern "C" [[noreturn]] void __wrap__exit(int status) {
  __gcov_dump();
  __real__exit(status);
}

extern "C" [[noreturn]] void __wrap_ExitProcessGroup(int status) {
  __gcov_dump();
  __real_ExitProcessGroup(status);
}
