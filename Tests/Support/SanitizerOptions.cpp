// Leak-check settings for this test program (read by the sanitizers only; inert otherwise).
// The GL driver that SDL loads for an OpenGL-capable window keeps allocations past its unload,
// reported from inside SDL; full stacks let the suppression see that, and our own leaks still show.
extern "C" const char* __asan_default_options() { return "fast_unwind_on_malloc=0"; }
extern "C" const char* __lsan_default_suppressions() { return "leak:libSDL2\n"; }
