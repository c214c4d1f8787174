// Run-time options of the sanitizers for this test program. Firebird's embedded engine loads libraries
// with dynamic thread-local storage during the calculations these tests run; the leak checker's scan of
// that storage at exit reads a stale block and stops the program ("Tracer caught signal 11") although
// every test passed. Not tracking those blocks leaves the leak check itself on. The environment's own
// ASAN_OPTIONS still override this default.
extern "C" const char *__asan_default_options() { return "intercept_tls_get_addr=0"; }
