// Defaults of the address sanitizer for every program of a sanitizer build; ASAN_OPTIONS given
// at run time still add to them or override them.
//
// intercept_tls_get_addr=0: with it on, the leak checker's pass at exit reads the thread-local
// blocks of libraries loaded at run time (the GL driver behind offscreen screenshots) from a
// table it misreads on this C library, and crashes ("Tracer caught signal 11") depending on how
// the heap happens to lie. Off, those blocks are found the way static ones are.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
