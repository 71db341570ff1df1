// The checker ends its process with _exit, which skips the handlers that write the coverage
// counters out. In the coverage build every call of _exit comes here first (the link wraps it).

extern "C" void __gcov_dump();
extern "C" [[noreturn]] void __real__exit(int status);

extern "C" [[noreturn]] void __wrap__exit(int status) {
  __gcov_dump();
  __real__exit(status);
}
