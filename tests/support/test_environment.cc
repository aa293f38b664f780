// Linked into every test program: points the game at the source tree's assets, the build folder's
// programs and the silent audio driver, unless the caller's environment already says otherwise.
#include <cstdlib>

namespace {
struct TestEnvironment {
    TestEnvironment() {
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        setenv("VANTOR_ASSETS", VANTOR_TEST_ASSETS, 0);
        setenv("VANTOR_BIN_DIR", VANTOR_TEST_BIN_DIR, 0);
    }
} g_testEnvironment;
}  // namespace
