/*
 * Opens an SDL window with an OpenGL or OpenGL ES context, or keeps just the sizes when headless,
 * and pumps the events. Open first closes what was open, then creates the window and its context,
 * checks the context and publishes the size. RefreshSize carries a real window's size to Screen
 * and Input, and runs after opening, resizing, fullscreen changes and SDL size events. PollEvents
 * deals with quit, size changes and the fullscreen keys before it calls the handlers. A failed
 * Open leaves the object closed and headless.
 */
#include "engine/render/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/GLContext.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Screen.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC defines the macro tested above; Clang is recognised by the __has_feature test below.
#define VANTOR_LSAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VANTOR_LSAN 1
#endif
#endif
#ifdef VANTOR_LSAN
#include <sanitizer/lsan_interface.h>
#endif

namespace vantor {

namespace {
// Not owned. Set at the end of a successful Open with a real window and cleared by that window's
// Close.
Window* gMain = nullptr;

// The GL driver keeps allocations of its own from start-up to exit (and loses track of a few);
// leak checks look at the game's memory, not at those.
struct DriverAllocations {
#ifdef VANTOR_LSAN
    // Leak tracking is off for this thread while an object of this type lives, so a local covers
    // the rest of its scope.
    DriverAllocations() { __lsan_disable(); }
    ~DriverAllocations() { __lsan_enable(); }
#endif
};
}

Window::~Window() { Close(); }

Window* Window::Current() { return gMain; }

bool Window::Open(const WindowOptions& options) {
    Close();
    quitRequested_ = false;
    // Sizes below 1 are raised, so 0 x 600 opens as 1 x 600. The drawable size starts out equal
    // and is corrected by RefreshSize once a window exists.
    width_ = std::max(1, options.width);
    height_ = std::max(1, options.height);
    drawableWidth_ = width_;
    drawableHeight_ = height_;
    mode_ = options.mode;
    // Returns before any SDL call and with videoInitialised_ false, which keeps PollEvents and
    // PushKey away from SDL's queue.
    if (mode_ == WindowMode::Headless) {
        Screen::SetSize(width_, height_);
        Screen::SetPixelScale(1.0f);
        Input::SetScreenSize(width_, height_);
        return true;
    }
    [[maybe_unused]] DriverAllocations driverAllocations;
    const char* envDriver = std::getenv("SDL_VIDEODRIVER");
    if (envDriver && std::strcmp(envDriver, "offscreen") == 0) mode_ = WindowMode::Offscreen;
    // SDL picks its driver when video starts, so the hint has to come before the initialisation.
    if (mode_ == WindowMode::Offscreen) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");

    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("Cannot start video: ") + SDL_GetError());
        mode_ = WindowMode::Headless;
        return false;
    }
    videoInitialised_ = true;
    // SDL reads these attributes when it creates the window and the context, so they are all set
    // before either exists.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, options.gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, options.gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
    if (options.hidden || mode_ == WindowMode::Offscreen) flags |= SDL_WINDOW_HIDDEN;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width_, height_,
                               flags);
    if (!window_) {
        Log::Error(std::string("Cannot open the window: ") + SDL_GetError());
        Close();
        return false;
    }
    const char* wanted = options.gles ? "OpenGL ES 3.0" : "OpenGL 3.3";
    glContext_ = SDL_GL_CreateContext(window_);
    if (!glContext_) {
        Log::Error(std::string("Cannot create an ") + wanted + " context: " + SDL_GetError());
        Close();
        return false;
    }
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(glContext_));
    // A driver may return another kind of context or version than requested, so the result is
    // checked. Epoxy gives the version as ten times major plus minor: 33 for 3.3, 30 for ES 3.0.
    gles_ = !epoxy_is_desktop_gl();
    if (gles_ != options.gles || epoxy_gl_version() < (options.gles ? 30 : 33)) {
        Log::Error(std::string(wanted) + " is not available (" + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
                   ")");
        Close();
        return false;
    }
    GLContext::Began();
    // Interval -1 asks for adaptive vsync, which swaps a late frame at once. Where that is
    // refused, ordinary vsync is used.
    if (options.vsync && SDL_GL_SetSwapInterval(-1) != 0) SDL_GL_SetSwapInterval(1);
    if (!options.vsync) SDL_GL_SetSwapInterval(0);
    if (options.fullscreen) SetFullscreen(true);
    RefreshSize();
    // Set after the size calls above, because RefreshSize logs changes only for the current
    // window; the opening size is thus logged once, below.
    gMain = this;
    Log::Info(std::string("Window open: ") + std::to_string(drawableWidth_) + "x" + std::to_string(drawableHeight_) +
              " pixels, " + reinterpret_cast<const char*>(glGetString(GL_RENDERER)) +
              (gles_ ? std::string(", ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) : std::string()));
    return true;
}

void Window::Close() {
    [[maybe_unused]] DriverAllocations driverAllocations;
    if (gMain == this) gMain = nullptr;
    if (glContext_) {
        // Announced while the context still exists. The context is then deleted before the window
        // it was made for.
        GLContext::Ended();
        SDL_GL_DeleteContext(static_cast<SDL_GLContext>(glContext_));
        glContext_ = nullptr;
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
    }
    // SDL's video stays initialised for the life of the process: unloading the GL driver and
    // loading it again per window is slow and leaves the driver's own allocations unattributed.
    videoInitialised_ = false;
    // Handlers and the last sizes are kept, so listeners stay registered if the window is opened
    // again.
    mode_ = WindowMode::Headless;
    fullscreen_ = false;
    gles_ = false;
}

void Window::SetIcon(const uint8_t* rgba, int width, int height) {
    if (!window_ || !rgba || width <= 0 || height <= 0) return;
    // SDL takes rows from the top.
    std::vector<uint8_t> rows(static_cast<size_t>(width) * height * 4);
    const size_t stride = static_cast<size_t>(width) * 4;
    // With height 4, output row 0 comes from input row 3 and output row 3 from input row 0.
    for (int y = 0; y < height; ++y)
        std::copy_n(rgba + (height - 1 - y) * stride, stride, rows.data() + y * stride);
    // The surface points into rows without copying, so rows must live until the surface is freed.
    SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(rows.data(), width, height, 32, static_cast<int>(stride),
                                                           SDL_PIXELFORMAT_RGBA32);
    if (!icon) return;
    SDL_SetWindowIcon(window_, icon);
    SDL_FreeSurface(icon);
}

void Window::RefreshSize() {
    if (!window_) return;
    // Remembered so that the log line below appears only when the size really changed.
    const int oldWidth = drawableWidth_, oldHeight = drawableHeight_;
    SDL_GetWindowSize(window_, &width_, &height_);
    SDL_GL_GetDrawableSize(window_, &drawableWidth_, &drawableHeight_);
    // Falls back to window coordinates, which makes the pixel scale 1.
    if (drawableWidth_ <= 0 || drawableHeight_ <= 0) {
        drawableWidth_ = width_;
        drawableHeight_ = height_;
    }
    Screen::SetSize(drawableWidth_, drawableHeight_);
    // A window 540 wide with 1080 drawable pixels across gives a scale of 2. Both sizes must be up
    // to date by now.
    Screen::SetPixelScale(pixelScale());
    // SDL reports mouse positions in window coordinates, so Input receives that size as well as
    // the one in pixels.
    Input::SetScreenSize(drawableWidth_, drawableHeight_, width_, height_);
    if (gMain == this && (drawableWidth_ != oldWidth || drawableHeight_ != oldHeight))
        Log::Info("Window size: " + std::to_string(drawableWidth_) + "x" + std::to_string(drawableHeight_) +
                  " pixels" + (fullscreen_ ? ", fullscreen" : ""));
}

void Window::SetFullscreen(bool on) {
    if (!window_) {
        fullscreen_ = on;
        return;
    }
    if (on == fullscreen_) return;
    if (on) {
        // Saved before the window is moved, since a refused switch and a later return to windowed
        // mode both restore these bounds.
        SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
        SDL_GetWindowPosition(window_, &windowedX_, &windowedY_);
        // Fullscreen is the window manager's to give; on a display without one (a kiosk session,
        // a virtual display) SDL reports the display's size while the window keeps its own, and
        // the frame would be drawn for a size the window does not have. Covering the display as
        // a plain window first makes both agree; a window manager then takes it from there.
        SDL_Rect display{};
        // SDL_GetWindowDisplayIndex is negative on failure; std::max then selects display 0.
        if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &display) == 0 && display.w > 0) {
            SDL_SetWindowPosition(window_, display.x, display.y);
            SDL_SetWindowSize(window_, display.w, display.h);
        }
    }
    // The desktop variant keeps the display's current mode instead of switching resolution; 0
    // returns to a window.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        Log::Warning(std::string("Cannot change fullscreen: ") + SDL_GetError());
        // The window may already cover the display, so a refusal has to put the saved bounds back.
        // fullscreen_ keeps its old value.
        if (on && windowedWidth_ > 0) {
            SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
            SDL_SetWindowPosition(window_, windowedX_, windowedY_);
        }
        RefreshSize();
        return;
    }
    fullscreen_ = on;
    // Without a window manager nothing gives the window its old size and place back.
    if (!on && windowedWidth_ > 0) {
        SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
        SDL_SetWindowPosition(window_, windowedX_, windowedY_);
    }
    RefreshSize();
}

void Window::Resize(int width, int height) {
    if (width <= 0 || height <= 0) return;
    if (!window_) {
        // Without a window, coordinates and pixels are the same, and Screen and Input are told
        // directly because RefreshSize would return at once.
        width_ = drawableWidth_ = width;
        height_ = drawableHeight_ = height;
        Screen::SetSize(width, height);
        Input::SetScreenSize(width, height);
        return;
    }
    if (fullscreen_) return;
    SDL_SetWindowSize(window_, width, height);
    RefreshSize();
}

int Window::AddEventHandler(EventHandler handler) {
    // Ids count up from 1 and are not reused after removal, so an old id cannot remove a later
    // handler.
    handlers_.emplace_back(nextHandler_, std::move(handler));
    return nextHandler_++;
}

void Window::RemoveEventHandler(int id) {
    std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

bool Window::PollEvents() {
    // There is no queue to drain here, but a quit requested through RequestQuit still counts.
    if (!videoInitialised_) return !quitRequested_;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quitRequested_ = true;
                break;
            case SDL_WINDOWEVENT:
                // SDL can send both events for one resize; the second refresh finds the same size
                // and logs nothing.
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || e.window.event == SDL_WINDOWEVENT_RESIZED)
                    RefreshSize();
                else if (e.window.event == SDL_WINDOWEVENT_CLOSE)
                    quitRequested_ = true;
                break;
            case SDL_KEYDOWN:
                if (IsFullscreenKey(e.key.keysym.sym, e.key.keysym.mod)) {
                    // Holding the key sends repeats. They are swallowed without toggling, or the
                    // window would keep switching back and forth.
                    if (!e.key.repeat) ToggleFullscreen();
                    // Goes on to the next event, past the handlers; a break would only leave the
                    // switch and still pass the key on. The key's release does reach the handlers.
                    continue;
                }
                break;
            default:
                break;
        }
        // Handlers run in the order they were added and also see the quit and window events dealt
        // with above.
        for (size_t i = 0; i < handlers_.size(); ++i) handlers_[i].second(e);
    }
    return !quitRequested_;
}

bool Window::IsFullscreenKey(int32_t key, uint16_t mod) {
    // KMOD_ALT covers the left and right Alt keys, so either one matches, even with other
    // modifiers held.
    return key == SDLK_F11 || ((key == SDLK_RETURN || key == SDLK_KP_ENTER) && (mod & KMOD_ALT));
}

bool Window::PushKey(int32_t key, uint16_t mod, bool down) {
    if (!videoInitialised_) return false;
    // Zeroed, so the repeat field is 0 and a pushed F11 toggles fullscreen like a first press.
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.timestamp = SDL_GetTicks();
    e.key.windowID = window_ ? SDL_GetWindowID(window_) : 0;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    e.key.keysym.mod = mod;
    // SDL_PushEvent returns 1 when the event was queued, 0 when a filter dropped it and a negative
    // value on error.
    return SDL_PushEvent(&e) == 1;
}

void Window::SwapBuffers() {
    if (window_ && glContext_) SDL_GL_SwapWindow(window_);
}

bool Window::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
    if (!glContext_) return false;
    width = drawableWidth_;
    height = drawableHeight_;
    rgba.resize(static_cast<size_t>(width) * height * 4);
    // Framebuffer 0 is the window's own; a RenderTexture may still be bound from earlier drawing.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // The default framebuffer may carry no meaningful alpha: a screenshot is opaque.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return glGetError() == GL_NO_ERROR;
}

bool Window::SaveScreenshot(const std::string& path) const {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!ReadPixels(rgba, w, h)) {
        Log::Warning("Cannot capture the window: no OpenGL context");
        return false;
    }
    // Rows go in bottom first, the same order in which Texture::EncodeToPNG passes its pixels.
    const std::vector<uint8_t> png = ImageCodec::EncodePNG(rgba.data(), w, h);
    if (png.empty()) {
        Log::Warning("Cannot encode the screenshot");
        return false;
    }
    if (!ImageCodec::WriteFile(path, png)) return false;
    Log::Info("Screenshot saved: " + path);
    return true;
}

}  // namespace vantor
