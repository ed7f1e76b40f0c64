// Sanitizer builds only (the game binary and the window tests link it).
// The GL driver (Mesa) keeps a few small allocations until exit and is unloaded when the window
// closes, so LeakSanitizer would see them in an unknown module. Keeping libraries loaded lets the
// report name the driver, and those lines are suppressed; our own code keeps full checking.
#include <dlfcn.h>

extern "C" __attribute__((visibility("default"), used)) int dlclose(void*) {
    return 0;
}

extern "C" __attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
    return "leak:libEGL_mesa.so\nleak:libGLX_mesa.so\nleak:swrast_dri.so\nleak:libgallium\n"
           "leak:libLLVM\nleak:libglapi.so\nleak:libEGL.so\nleak:libGLdispatch.so\n"
           "leak:kms_swrast_dri.so\nleak:libdrm\nleak:libdbus-1.so\nleak:libX11.so\n";
}
