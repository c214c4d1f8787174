// Run-time options of the sanitizers for the program when it is built with them (the test builds).
// Firebird's client and embedded engine load libraries with dynamic thread-local storage; the leak
// checker's scan of that storage at exit can read a stale block and stop a command that succeeded
// ("Tracer caught signal 11"). Not tracking those blocks leaves the leak check itself on; the
// environment's own ASAN_OPTIONS still override this default. The test programs set the same.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char *__asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif
