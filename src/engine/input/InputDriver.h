// Scripted input for tests and the automated player: taps, drags, key presses and typing,
// scheduled by frame and delivered through the same event queue the platform's events use.
//
// Positions are pixels with the origin at the bottom-left, as the game reads them; each event
// is turned into the platform's raw form (normalised finger coordinates, window coordinates for
// the mouse) when its frame comes, so it travels the whole conversion path.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"

namespace vantor {

// What a tap or a drag presses: a finger and the mouse it drives (as on a phone, where the
// platform mirrors the first finger as the mouse), only a finger, or only the mouse.
enum class PointerKind { TouchAndMouse, Touch, Mouse };

class InputDriver {
public:
    explicit InputDriver(InputSystem& input);
    ~InputDriver();
    InputDriver(const InputDriver&) = delete;
    InputDriver& operator=(const InputDriver&) = delete;

    // `after` counts input frames from the next one: 0 is the next frame begun.
    // A tap goes down in frame f and comes up in frame f + 1.
    void Tap(Vec2 pixels, int after = 0, PointerKind kind = PointerKind::TouchAndMouse);
    // Goes down at the first point in frame f, moves to point i in frame f + i, and comes up at
    // the last point in the frame after the last move. Fewer than two points is a tap.
    void Drag(const std::vector<Vec2>& path, int after = 0, PointerKind kind = PointerKind::TouchAndMouse);
    // Key down in frame f, up in frame f + 1.
    void KeyPress(KeyCode key, int after = 0);
    void Type(const std::string& text, int after = 0);
    // One raw event in the frame `after`: finger events use `finger` as the platform's finger
    // id, mouse button events `button`, key events `key`, text events `text`.
    void Schedule(int after, InputEventType type, Vec2 pixels = {0, 0}, int64_t finger = 0, int button = 0,
                  KeyCode key = 0, const std::string& text = {});

    size_t pending() const { return schedule_.size(); }
    // Frames begun until the last scheduled event has been delivered (0 when none is left).
    int framesToFinish() const;

private:
    friend class InputSystem;
    // Queues the events due in the input system's current frame.
    void Release();

    InputSystem* input_;
    std::multimap<int64_t, InputEvent> schedule_;  // by frame; equal frames keep their order
    int64_t nextFinger_ = 0x7000;
};

}  // namespace vantor
