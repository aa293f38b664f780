// Opens an offscreen GL window for a test, or says why the test must skip.
#pragma once

#include <cstdlib>
#include <string>

#include "engine/render/Window.h"

namespace vantor::rendertest {

// Empty when the window opened; otherwise the reason to skip. Under AddressSanitizer the GL
// driver's threads leave allocations the leak checker cannot attribute, so GL tests run in the
// plain build only.
inline std::string OpenOffscreen(Window& window, int width, int height) {
#if defined(__SANITIZE_ADDRESS__)
    (void)window;
    (void)width;
    (void)height;
    return "GL drawing is checked in the build without sanitizers";
#else
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    WindowOptions o;
    o.mode = WindowMode::Offscreen;
    o.width = width;
    o.height = height;
    if (!window.Open(o)) return "no offscreen GL on this machine";
    return {};
#endif
}

}  // namespace vantor::rendertest
