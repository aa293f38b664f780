// The input service: a queue of raw platform events (SDL's, or plain structs pushed by tests and
// the input driver) that each frame begin turns into this frame's touches, mouse, keys and text.
//
// An event that would undo something that happened earlier in the same frame (a finger lifted,
// a button or key released right after going down, or the reverse) waits for the next frame,
// so every press is seen as "went down" for exactly one frame even when the platform delivers
// the down and the up together.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <unordered_set>
#include <vector>

#include "engine/Engine.h"
#include "engine/input/Input.h"

union SDL_Event;

namespace vantor {

class InputDriver;

enum class InputEventType {
    FingerDown, FingerMove, FingerUp, FingerCancel,
    MouseMove, MouseDown, MouseUp, MouseWheel,
    KeyDown, KeyUp, Text,
};

// A raw event as the platform delivers it. Fingers: x, y normalised to [0, 1] from the
// top-left corner of the window. Mouse: x, y in window coordinates from the top-left corner
// (a wheel event carries its amounts in x, y instead). Buttons: 0 left, 1 right, 2 middle.
struct InputEvent {
    InputEventType type = InputEventType::MouseMove;
    int64_t finger = 0;
    float x = 0;
    float y = 0;
    int button = 0;
    KeyCode key = 0;
    bool repeat = false;  // a key down sent again while the key is held
    std::string text;

    static InputEvent Finger(InputEventType type, int64_t finger, float x, float y) {
        InputEvent e;
        e.type = type;
        e.finger = finger;
        e.x = x;
        e.y = y;
        return e;
    }
    static InputEvent Mouse(InputEventType type, float x, float y, int button = 0) {
        InputEvent e;
        e.type = type;
        e.x = x;
        e.y = y;
        e.button = button;
        return e;
    }
};

class InputSystem : public EngineSystem {
public:
    static constexpr int kMouseButtons = 5;
    static constexpr float kAxisSensitivity = 0.1f;

    InputSystem();
    ~InputSystem() override;
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The input system the static Input queries read: the most recently made one that lives.
    static InputSystem* Current();

    void Queue(InputEvent event);
    // Translates and queues an SDL finger, mouse, keyboard or text event, and releases
    // everything held when the window loses focus; returns false (and queues nothing) for any
    // other event. The window's event pump forwards every event here.
    bool QueueSdlEvent(const SDL_Event& event);
    size_t queuedEvents() const { return queue_.size(); }
    // Queues the release of every held key and button and cancels every touch: for when the
    // window loses focus and the ups will never come.
    void ReleaseAll();

    void SetScreenSize(int drawableWidth, int drawableHeight, int windowWidth = 0, int windowHeight = 0);
    int drawableWidth() const { return drawableWidth_; }
    int drawableHeight() const { return drawableHeight_; }
    int windowWidth() const { return windowWidth_ > 0 ? windowWidth_ : drawableWidth_; }
    int windowHeight() const { return windowHeight_ > 0 ? windowHeight_ : drawableHeight_; }

    // Starts a new input frame: drops finished touches, clears this-frame flags, then applies
    // the queued events (the driver's due events first join the queue).
    void FrameBegin() override;
    // Frames begun so far; the driver counts its schedule in these.
    int64_t frame() const { return frame_; }

    const std::vector<Touch>& touches() const { return touches_; }
    Vec2 mousePosition() const { return mousePosition_; }
    Vec2 mouseDelta() const { return mouseDelta_; }
    Vec2 mouseScrollDelta() const { return scrollDelta_; }
    bool MouseButtonDown(int button) const { return Valid(button) && mouseDown_[button]; }
    bool MouseButtonHeld(int button) const { return Valid(button) && mouseHeld_[button]; }
    bool MouseButtonUp(int button) const { return Valid(button) && mouseUp_[button]; }
    bool KeyDown(KeyCode key) const { return keysDown_.contains(key); }
    bool KeyHeld(KeyCode key) const { return keysHeld_.contains(key); }
    bool KeyUp(KeyCode key) const { return keysUp_.contains(key); }
    bool KeyRepeat(KeyCode key) const { return keysRepeat_.contains(key); }
    const std::string& text() const { return text_; }

    // Pixel position (origin bottom-left) of a raw finger or mouse position.
    Vec2 FingerToPixels(float nx, float ny) const;
    Vec2 WindowToPixels(float wx, float wy) const;
    // The reverse: a pixel position as a raw finger or mouse position.
    Vec2 PixelsToFinger(Vec2 pixels) const;
    Vec2 PixelsToWindow(Vec2 pixels) const;

private:
    friend class InputDriver;
    struct Finger {
        int64_t platformId = 0;
        bool beganThisFrame = false;
        bool endedThisFrame = false;
    };

    static bool Valid(int button) { return button >= 0 && button < kMouseButtons; }
    // Applies one event; false when it must wait for the next frame.
    bool Apply(const InputEvent& e);
    int FindFinger(int64_t platformId) const;
    int LowestFreeFingerId() const;
    void MoveMouseTo(Vec2 pixels);

    InputSystem* previous_ = nullptr;
    InputDriver* driver_ = nullptr;
    std::deque<InputEvent> queue_;
    int64_t frame_ = 0;
    int drawableWidth_ = 1280;
    int drawableHeight_ = 720;
    int windowWidth_ = 0;
    int windowHeight_ = 0;

    std::vector<Touch> touches_;
    std::vector<Finger> fingers_;  // parallel to touches_
    Vec2 mousePosition_{0, 0};
    Vec2 frameStartMouse_{0, 0};
    Vec2 mouseDelta_{0, 0};
    Vec2 scrollDelta_{0, 0};
    bool mouseSeen_ = false;
    std::array<bool, kMouseButtons> mouseDown_{};
    std::array<bool, kMouseButtons> mouseHeld_{};
    std::array<bool, kMouseButtons> mouseUp_{};
    std::unordered_set<KeyCode> keysDown_, keysHeld_, keysUp_, keysRepeat_;
    std::string text_;
};

}  // namespace vantor
