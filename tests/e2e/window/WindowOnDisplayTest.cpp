// The desktop window on a real X display (Xvfb): fullscreen and back, and resizing, in drawable
// pixels. The test starts itself again inside xvfb-run when it has no display of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "engine/render/Screen.h"
#include "engine/render/Window.h"
#include "support/RunCommand.h"

using namespace vantor;

namespace {

constexpr const char* kInside = "VANTOR_WINDOW_TEST_ON_XVFB";

// Lets the X server deliver the window's configure events.
void Pump(Window& w) {
    for (int i = 0; i < 20; ++i) {
        w.PollEvents();
        usleep(10000);
    }
}

}  // namespace

TEST(WindowOnDisplay, FullscreenComesBackToTheWindowedSizeAndResizesFollow) {
    if (!std::getenv(kInside)) {
        if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
        char self[PATH_MAX] = {};
        const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
        ASSERT_GT(n, 0);
        const std::string cmd = std::string(kInside) + "=1 xvfb-run -a -s '-screen 0 1280x1024x24' " +
                                vantor::test::Quote(self) + " --gtest_filter=WindowOnDisplay.*";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        return;
    }
    unsetenv("SDL_VIDEODRIVER");
    Window w;
    WindowOptions o;
    o.width = 300;
    o.height = 200;
    ASSERT_TRUE(w.Open(o));
    ASSERT_TRUE(w.hasGL());
    EXPECT_EQ(w.drawableWidth(), 300);
    w.SetFullscreen(true);
    Pump(w);
    EXPECT_TRUE(w.fullscreen());
    EXPECT_EQ(w.drawableWidth(), 1280);
    EXPECT_EQ(Screen::height(), 1024);
    w.ToggleFullscreen();
    Pump(w);
    EXPECT_FALSE(w.fullscreen());
    EXPECT_EQ(w.drawableWidth(), 300);
    EXPECT_EQ(w.drawableHeight(), 200);
    w.Resize(400, 300);
    Pump(w);
    EXPECT_EQ(Screen::width(), 400);
    EXPECT_EQ(Screen::height(), 300);
}
