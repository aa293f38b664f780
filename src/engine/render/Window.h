// The game window: an SDL2 window with an OpenGL 3.3 core context, or an OpenGL ES 3.0 one when
// asked (functions through epoxy; the renderer's shaders serve both).
//
// Three modes: Windowed (a desktop window, resizable, F11 or Alt+Enter toggles fullscreen),
// Offscreen (SDL's "offscreen" video driver: a real GL context through EGL and no display at all,
// for tests and thumbnail rendering; also chosen when SDL_VIDEODRIVER=offscreen is set) and
// Headless (no SDL video and no GL: the renderer falls back to its null backend).
// Sizes: width()/height() are window coordinates, drawableWidth()/drawableHeight() are pixels,
// which differ on high-DPI screens; the renderer and Screen work in drawable pixels.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

union SDL_Event;
struct SDL_Window;

namespace vantor {

enum class WindowMode { Windowed, Offscreen, Headless };

struct WindowOptions {
    WindowMode mode = WindowMode::Windowed;
    std::string title = "Vantor 3D";
    int width = 540, height = 960;  // window coordinates
    bool resizable = true;
    bool fullscreen = false;
    bool vsync = true;
    bool hidden = false;  // create the window without showing it
    bool gles = false;    // an OpenGL ES 3.0 context in place of OpenGL 3.3 core
};

class Window {
public:
    Window() = default;
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Opens the window and makes its GL context current. False (with a log line) on failure;
    // the window is then closed and behaves as headless.
    bool Open(const WindowOptions& options);
    void Close();

    // The window opened last that is still open, or null.
    static Window* Current();

    WindowMode mode() const { return mode_; }
    bool isOpen() const { return window_ != nullptr; }
    // A GL context is current and usable.
    bool hasGL() const { return glContext_ != nullptr; }
    // The context is OpenGL ES.
    bool gles() const { return gles_; }

    int width() const { return width_; }
    int height() const { return height_; }
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    float pixelScale() const { return width_ > 0 ? static_cast<float>(drawableWidth_) / width_ : 1.0f; }

    bool fullscreen() const { return fullscreen_; }
    void SetFullscreen(bool on);
    void ToggleFullscreen() { SetFullscreen(!fullscreen_); }
    // Asks the window for a new size in window coordinates (ignored while fullscreen).
    void Resize(int width, int height);

    // Drains SDL's event queue: handles quit, resizes and the fullscreen keys, and passes every
    // other event to the handlers (input reads touches, the mouse and keys there). The fullscreen
    // keys' presses are the window's own: the game does not see them, so Alt+Enter is not also
    // an Enter on the panel shown. False once quit was asked.
    bool PollEvents();
    // F11, or Enter / keypad Enter with Alt held: the keys that switch fullscreen.
    static bool IsFullscreenKey(int32_t key, uint16_t mod);
    // Puts a key press or release for this window on SDL's event queue, as the desktop would;
    // the next PollEvents handles it like a real key. False when there is no SDL video.
    bool PushKey(int32_t key, uint16_t mod, bool down);
    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }
    using EventHandler = std::function<void(const SDL_Event&)>;
    int AddEventHandler(EventHandler handler);
    void RemoveEventHandler(int id);

    // The window's icon in the desktop's task list: RGBA8 rows, bottom row first (a Texture's).
    void SetIcon(const uint8_t* rgba, int width, int height);

    // Shows the frame drawn into the back buffer.
    void SwapBuffers();
    // Reads the back buffer (the frame drawn and not yet swapped) as RGBA8 rows, bottom row first.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const;
    // Saves the back buffer as a PNG. False with a log line on failure.
    bool SaveScreenshot(const std::string& path) const;

    SDL_Window* sdlWindow() const { return window_; }

private:
    void RefreshSize();

    WindowMode mode_ = WindowMode::Headless;
    SDL_Window* window_ = nullptr;
    void* glContext_ = nullptr;
    int width_ = 0, height_ = 0;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    bool fullscreen_ = false;
    bool gles_ = false;
    int windowedWidth_ = 0, windowedHeight_ = 0;  // to come back to from fullscreen
    int windowedX_ = 0, windowedY_ = 0;
    bool quitRequested_ = false;
    bool videoInitialised_ = false;
    std::vector<std::pair<int, EventHandler>> handlers_;
    int nextHandler_ = 1;
};

}  // namespace vantor
