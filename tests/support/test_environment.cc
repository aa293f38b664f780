// Linked into every test program: points the game at the source tree's assets, the build folder's
// programs and the silent audio driver, unless the caller's environment already says otherwise.
#include <dlfcn.h>

#include <cstdlib>
#include <initializer_list>

#if defined(__SANITIZE_ADDRESS__)
// Mesa's software driver keeps a few small allocations for the life of the process. It is unloaded
// when the GL context goes, which hides its name from the leak report; keeping it loaded lets the
// report name it, and these lines leave its allocations out.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:swrast_dri.so\nleak:libgallium\nleak:libEGL_mesa.so\nleak:libGLX_mesa.so\nleak:libLLVM\n";
}
#endif

namespace {
struct TestEnvironment {
    TestEnvironment() {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("VANTOR_ASSETS", VANTOR_TEST_ASSETS, 0);
        setenv("VANTOR_BIN_DIR", VANTOR_TEST_BIN_DIR, 0);
#if defined(__SANITIZE_ADDRESS__)
        for (const char* lib : {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so"})
            dlopen(lib, RTLD_LAZY | RTLD_NODELETE);
#endif
    }
} g_testEnvironment;
}  // namespace
