// Run-time settings of AddressSanitizer in every program of the sanitizer build, so that a plain
// ctest run there behaves as the tests expect; ASAN_OPTIONS can still override them.
//
// - handle_sigfpe=0: a floating-point trap that a test provokes on purpose must reach the
//   program's own handler, or end the process by its signal, not be reported as a crash.
// - allocator_may_return_null=1: a request for more memory than the process may have returns
//   null, as the platform's allocator does, so the memory manager's own failure path is taken.
extern "C" const char* __asan_default_options() {
  return "handle_sigfpe=0:allocator_may_return_null=1";
}
