/*
 * Holds scripted pointer, key and text events in a map ordered by input frame and hands the due
 * ones to the InputSystem it is attached to. Tap, Drag, KeyPress and Type all break down into
 * Schedule calls, which store pixel positions. InputSystem::FrameBegin calls Release, which
 * converts the positions and queues the events. Driver and system point at each other, and the one
 * destroyed first clears the other's pointer.
 */
#include "engine/input/InputDriver.h"

namespace vantor {

InputDriver::InputDriver(InputSystem& input) : input_(&input) { input.driver_ = this; }

InputDriver::~InputDriver() {
    // Another driver may have taken the slot since, so it is cleared only while it still points
    // here.
    if (input_ && input_->driver_ == this) input_->driver_ = nullptr;
}

void InputDriver::Schedule(int after, InputEventType type, Vec2 pixels, int64_t finger, int button, KeyCode key,
                           const std::string& text) {
    if (!input_) return;
    InputEvent e;
    e.type = type;
    e.x = pixels.x;
    e.y = pixels.y;
    e.finger = finger;
    e.button = button;
    e.key = key;
    e.text = text;
    // In frame 10, `after` 0 gives key 11; a negative `after` counts as 0.
    schedule_.emplace(input_->frame() + 1 + (after < 0 ? 0 : after), std::move(e));
}

void InputDriver::Tap(Vec2 pixels, int after, PointerKind kind) { Drag({pixels}, after, kind); }

void InputDriver::Drag(const std::vector<Vec2>& path, int after, PointerKind kind) {
    if (path.empty()) return;
    const bool touch = kind != PointerKind::Mouse;
    const bool mouse = kind != PointerKind::Touch;
    const int64_t finger = nextFinger_++;
    // Three points from frame f give down in f, moves in f + 1 and f + 2, up in f + 3; one point
    // gives no moves and the up in f + 1.
    const int moves = static_cast<int>(path.size()) - 1;
    if (touch) Schedule(after, InputEventType::FingerDown, path.front(), finger);
    if (mouse) Schedule(after, InputEventType::MouseDown, path.front(), 0, 0);
    for (int i = 1; i <= moves; ++i) {
        if (touch) Schedule(after + i, InputEventType::FingerMove, path[static_cast<size_t>(i)], finger);
        if (mouse) Schedule(after + i, InputEventType::MouseMove, path[static_cast<size_t>(i)]);
    }
    if (touch) Schedule(after + moves + 1, InputEventType::FingerUp, path.back(), finger);
    if (mouse) Schedule(after + moves + 1, InputEventType::MouseUp, path.back(), 0, 0);
}

void InputDriver::KeyPress(KeyCode key, int after) {
    Schedule(after, InputEventType::KeyDown, {0, 0}, 0, 0, key);
    Schedule(after + 1, InputEventType::KeyUp, {0, 0}, 0, 0, key);
}

void InputDriver::Type(const std::string& text, int after) {
    Schedule(after, InputEventType::Text, {0, 0}, 0, 0, 0, text);
}

int InputDriver::framesToFinish() const {
    if (schedule_.empty() || !input_) return 0;
    // In frame 10 a tap with `after` 0 has its up at 12, so this gives 2.
    return static_cast<int>(schedule_.rbegin()->first - input_->frame());
}

void InputDriver::Release() {
    while (!schedule_.empty() && schedule_.begin()->first <= input_->frame()) {
        InputEvent e = std::move(schedule_.begin()->second);
        schedule_.erase(schedule_.begin());
        const Vec2 p(e.x, e.y);
        Vec2 raw = p;
        switch (e.type) {
        case InputEventType::FingerDown:
        case InputEventType::FingerMove:
        case InputEventType::FingerUp:
        case InputEventType::FingerCancel:
            // Converted with the screen size of this frame, so a resize after scheduling still
            // lands on the intended pixel.
            raw = input_->PixelsToFinger(p);
            break;
        case InputEventType::MouseMove:
        case InputEventType::MouseDown:
        case InputEventType::MouseUp:
            raw = input_->PixelsToWindow(p);
            break;
        default:
            break;
        }
        e.x = raw.x;
        e.y = raw.y;
        input_->Queue(std::move(e));
    }
}

}  // namespace vantor
