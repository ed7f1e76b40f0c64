// Sanitizer builds only (every executable that may open a window links it: the game, the car
// picture tool, the benchmarks and the test executables with window tests).
//
// The GL driver (Mesa) keeps a few small allocations until exit and is unloaded when the window
// closes, so LeakSanitizer would see them in an unknown module. Keeping libraries loaded lets the
// report name the driver, and those lines are suppressed; our own code keeps full checking.
//
// The driver is loaded with dlopen and keeps thread-local data in dynamic TLS blocks. The
// sanitizer runtime of GCC 13 and older watches __tls_get_addr to find those blocks for the leak
// scan, and takes any block that starts 16 bytes into a page for one with the header glibc
// before 2.25 put there: it reads a start and a size from memory that is not a header and, at
// exit, the leak checker's tracer scans that made-up range and dies on signal 11 ("Tracer caught
// signal 11 ... LeakSanitizer has encountered a fatal error"), now and then, more often when
// many processes run at once. Not watching __tls_get_addr only drops the dynamic TLS of
// dlopen'd libraries (the driver's) from the roots of the scan, which can only add reports about
// the driver's own memory, suppressed below; the game's thread-locals live in the executable's
// static TLS, which is scanned as before.
#include <dlfcn.h>

extern "C" __attribute__((visibility("default"), used)) int dlclose(void*) {
    return 0;
}

extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
    return "leak:libEGL_mesa.so\nleak:libGLX_mesa.so\nleak:swrast_dri.so\nleak:libgallium\n"
           "leak:libLLVM\nleak:libglapi.so\nleak:libEGL.so\nleak:libGLdispatch.so\n"
           "leak:kms_swrast_dri.so\nleak:libdrm\nleak:libdbus-1.so\nleak:libX11.so\n";
}
