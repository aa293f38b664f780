/*
 * Keeps a queue of raw events and turns it, once per FrameBegin, into the state that the Input
 * functions read. FrameBegin resets what lasts one frame, lets the driver add its due events, then
 * feeds the queue to Apply until it is empty or an event is refused. A refused event stays at the
 * front, so it and all behind it wait for the next frame in their original order. Live systems are
 * chained through previous_, with g_current at the newest, and the last valid screen size is kept
 * outside them so that a new system starts with it.
 */
#include "engine/input/InputSystem.h"

#include <algorithm>
#include <set>

#include "core/Log.h"
#include "engine/input/InputDriver.h"

namespace vantor {
namespace {
InputSystem* g_current = nullptr;
// The last size the window reported, for input systems made after it.
int g_screen[4] = {1280, 720, 0, 0};
}

InputSystem::InputSystem() : previous_(g_current) {
    g_current = this;
    SetScreenSize(g_screen[0], g_screen[1], g_screen[2], g_screen[3]);
}

InputSystem::~InputSystem() {
    // The driver may outlive the system; with a null input_ its Schedule and its destructor do
    // nothing.
    if (driver_) driver_->input_ = nullptr;
    if (g_current == this) g_current = previous_;
}

InputSystem* InputSystem::Current() { return g_current; }

void InputSystem::Queue(InputEvent event) { queue_.push_back(std::move(event)); }

// Sizes that are not positive are refused because the conversions below divide by them. A window
// size of 0 is stored as it is, and windowWidth() and windowHeight() then return the drawable
// size.
void InputSystem::SetScreenSize(int drawableWidth, int drawableHeight, int windowWidth, int windowHeight) {
    if (drawableWidth <= 0 || drawableHeight <= 0) {
        Log::Warning("Input: ignored screen size " + std::to_string(drawableWidth) + "x" +
                     std::to_string(drawableHeight));
        return;
    }
    drawableWidth_ = drawableWidth;
    drawableHeight_ = drawableHeight;
    windowWidth_ = std::max(0, windowWidth);
    windowHeight_ = std::max(0, windowHeight);
}

// Flips y: on a 1280x720 drawable, (0.25, 0.25) becomes (320, 540).
Vec2 InputSystem::FingerToPixels(float nx, float ny) const {
    return {nx * static_cast<float>(drawableWidth_), (1.0f - ny) * static_cast<float>(drawableHeight_)};
}

// Scales first, then flips y: with a 2560x1440 drawable and a 1280x720 window, (100, 50) becomes
// (200, 1340).
Vec2 InputSystem::WindowToPixels(float wx, float wy) const {
    const float sx = static_cast<float>(drawableWidth_) / static_cast<float>(windowWidth());
    const float sy = static_cast<float>(drawableHeight_) / static_cast<float>(windowHeight());
    return {wx * sx, static_cast<float>(drawableHeight_) - wy * sy};
}

Vec2 InputSystem::PixelsToFinger(Vec2 p) const {
    return {p.x / static_cast<float>(drawableWidth_), 1.0f - p.y / static_cast<float>(drawableHeight_)};
}

Vec2 InputSystem::PixelsToWindow(Vec2 p) const {
    const float dh = static_cast<float>(drawableHeight_);
    return {p.x * static_cast<float>(windowWidth()) / static_cast<float>(drawableWidth_),
            (dh - p.y) * static_cast<float>(windowHeight()) / dh};
}

// Changes no state itself: the releases go through the queue and show up as ordinary ups and
// cancels at a later FrameBegin. Positions are turned back into raw form because Apply converts
// them to pixels again.
void InputSystem::ReleaseAll() {
    for (size_t i = 0; i < touches_.size(); ++i) {
        // Already finished; the next FrameBegin removes it.
        if (fingers_[i].endedThisFrame) continue;
        const Vec2 f = PixelsToFinger(touches_[i].position);
        Queue(InputEvent::Finger(InputEventType::FingerCancel, fingers_[i].platformId, f.x, f.y));
    }
    const Vec2 w = PixelsToWindow(mousePosition_);
    for (int b = 0; b < kMouseButtons; ++b)
        if (mouseHeld_[static_cast<size_t>(b)]) Queue(InputEvent::Mouse(InputEventType::MouseUp, w.x, w.y, b));
    for (const KeyCode k : keysHeld_) {
        InputEvent e;
        e.type = InputEventType::KeyUp;
        e.key = k;
        Queue(std::move(e));
    }
}

void InputSystem::FrameBegin() {
    ++frame_;
    // Runs backwards so that an erase does not shift the entries still to be visited. touches_ and
    // fingers_ share their indices, so both must lose the same one.
    for (size_t i = touches_.size(); i-- > 0;) {
        if (fingers_[i].endedThisFrame) {
            touches_.erase(touches_.begin() + static_cast<std::ptrdiff_t>(i));
            fingers_.erase(fingers_.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
    for (size_t i = 0; i < touches_.size(); ++i) {
        touches_[i].phase = TouchPhase::Stationary;
        touches_[i].deltaPosition = {0, 0};
        fingers_[i].beganThisFrame = false;
    }
    mouseDown_.fill(false);
    mouseUp_.fill(false);
    keysDown_.clear();
    keysUp_.clear();
    keysRepeat_.clear();
    text_.clear();
    scrollDelta_ = {0, 0};
    frameStartMouse_ = mousePosition_;

    // The driver must release before the loop, or its events would show a frame late. They join
    // behind the platform events already queued. With a finger's down and up both queued, the loop
    // applies the down and stops at the up, which the next frame takes first.
    if (driver_) driver_->Release();
    while (!queue_.empty() && Apply(queue_.front())) queue_.pop_front();
    mouseDelta_ = mousePosition_ - frameStartMouse_;
}

int InputSystem::FindFinger(int64_t platformId) const {
    for (size_t i = 0; i < fingers_.size(); ++i)
        if (fingers_[i].platformId == platformId) return static_cast<int>(i);
    return -1;
}

// With ids 0 and 2 in use this gives 1. A touch that ended this frame still occupies its id, as it
// stays in touches_ until the next FrameBegin.
int InputSystem::LowestFreeFingerId() const {
    for (int id = 0;; ++id) {
        const bool used = std::any_of(touches_.begin(), touches_.end(), [id](const Touch& t) { return t.fingerId == id; });
        if (!used) return id;
    }
}

void InputSystem::MoveMouseTo(Vec2 pixels) {
    if (!mouseSeen_) {
        // The first position is where the mouse is, not a movement from the corner.
        frameStartMouse_ = pixels;
        mouseSeen_ = true;
    }
    mousePosition_ = pixels;
}

// Returning false stops the whole queue for this frame, so it is kept for conflicts that the next
// FrameBegin clears. Events that can have no effect, such as an up for an unknown finger or an
// invalid button, return true and are dropped; refusing them would block the queue for good.
bool InputSystem::Apply(const InputEvent& e) {
    switch (e.type) {
    case InputEventType::FingerDown: {
        const int i = FindFinger(e.finger);
        const Vec2 p = FingerToPixels(e.x, e.y);
        if (i >= 0) {
            // After an end, waiting lets FrameBegin remove the old entry, so the same platform id
            // then starts a new touch.
            if (fingers_[i].beganThisFrame || fingers_[i].endedThisFrame) return false;
            // A finger that goes down again without having been lifted starts over.
            touches_[i] = Touch{touches_[i].fingerId, p, {0, 0}, TouchPhase::Began};
            fingers_[i].beganThisFrame = true;
            return true;
        }
        touches_.push_back(Touch{LowestFreeFingerId(), p, {0, 0}, TouchPhase::Began});
        fingers_.push_back(Finger{e.finger, true, false});
        return true;
    }
    case InputEventType::FingerMove: {
        const int i = FindFinger(e.finger);
        if (i < 0) return true;
        if (fingers_[i].endedThisFrame) return false;
        const Vec2 p = FingerToPixels(e.x, e.y);
        // Adds up over the frame: moves from x 10 to 15 and then 18 leave a delta of 8.
        touches_[i].deltaPosition += p - touches_[i].position;
        touches_[i].position = p;
        // Began outranks Moved, so a finger that goes down and moves in one frame is still seen as
        // new.
        if (touches_[i].phase != TouchPhase::Began) touches_[i].phase = TouchPhase::Moved;
        return true;
    }
    case InputEventType::FingerUp:
    case InputEventType::FingerCancel: {
        const int i = FindFinger(e.finger);
        if (i < 0) return true;
        if (fingers_[i].beganThisFrame || fingers_[i].endedThisFrame) return false;
        const Vec2 p = FingerToPixels(e.x, e.y);
        touches_[i].deltaPosition += p - touches_[i].position;
        touches_[i].position = p;
        touches_[i].phase = e.type == InputEventType::FingerUp ? TouchPhase::Ended : TouchPhase::Canceled;
        fingers_[i].endedThisFrame = true;
        return true;
    }
    case InputEventType::MouseMove:
        MoveMouseTo(WindowToPixels(e.x, e.y));
        return true;
    case InputEventType::MouseDown: {
        if (!Valid(e.button)) return true;
        const size_t b = static_cast<size_t>(e.button);
        // Checked before the mouse moves, so a waiting press does not shift the position a frame
        // early.
        if (mouseDown_[b] || mouseUp_[b]) return false;
        MoveMouseTo(WindowToPixels(e.x, e.y));
        // A second down while held updates the position but is not a new press.
        if (mouseHeld_[b]) return true;
        mouseDown_[b] = mouseHeld_[b] = true;
        return true;
    }
    case InputEventType::MouseUp: {
        if (!Valid(e.button)) return true;
        const size_t b = static_cast<size_t>(e.button);
        if (mouseDown_[b] || mouseUp_[b]) return false;
        MoveMouseTo(WindowToPixels(e.x, e.y));
        if (!mouseHeld_[b]) return true;
        mouseHeld_[b] = false;
        mouseUp_[b] = true;
        return true;
    }
    case InputEventType::MouseWheel:
        scrollDelta_ += Vec2(e.x, e.y);
        return true;
    case InputEventType::KeyDown:
        if (e.repeat) {
            // Ignored unless the key is held, so a repeat cannot start a press. Several in one
            // frame count as one, since this is a set.
            if (keysHeld_.contains(e.key)) keysRepeat_.insert(e.key);
            return true;
        }
        if (keysDown_.contains(e.key) || keysUp_.contains(e.key)) return false;
        if (keysHeld_.insert(e.key).second) {
            keysDown_.insert(e.key);
            // The first press counts as a repeat too, so a text field can rely on GetKeyRepeat
            // alone.
            keysRepeat_.insert(e.key);
        }
        return true;
    case InputEventType::KeyUp:
        if (keysDown_.contains(e.key) || keysUp_.contains(e.key)) return false;
        // A key up without a recorded press is dropped and does not show as released.
        if (keysHeld_.erase(e.key) > 0) keysUp_.insert(e.key);
        return true;
    case InputEventType::Text:
        text_ += e.text;
        return true;
    }
    return true;
}

namespace Input {
namespace {
const InputSystem* S() { return InputSystem::Current(); }
}

int touchCount() { return S() ? static_cast<int>(S()->touches().size()) : 0; }

Touch GetTouch(int index) {
    if (!S() || index < 0 || index >= touchCount()) return Touch{};
    return S()->touches()[static_cast<size_t>(index)];
}

Vec2 mousePosition() { return S() ? S()->mousePosition() : Vec2(0, 0); }
Vec2 mouseScrollDelta() { return S() ? S()->mouseScrollDelta() : Vec2(0, 0); }
bool GetMouseButtonDown(int button) { return S() && S()->MouseButtonDown(button); }
bool GetMouseButton(int button) { return S() && S()->MouseButtonHeld(button); }
bool GetMouseButtonUp(int button) { return S() && S()->MouseButtonUp(button); }
bool GetKeyDown(KeyCode key) { return S() && S()->KeyDown(key); }
bool GetKey(KeyCode key) { return S() && S()->KeyHeld(key); }
bool GetKeyUp(KeyCode key) { return S() && S()->KeyUp(key); }
bool GetKeyRepeat(KeyCode key) { return S() && S()->KeyRepeat(key); }

const std::string& inputString() {
    // Static because the function returns a reference, which must stay valid after the call.
    static const std::string empty;
    return S() ? S()->text() : empty;
}

// A mouse movement of 30 pixels reads as 3.0.
float GetAxis(const std::string& name) {
    if (name == "Mouse X") return S() ? S()->mouseDelta().x * InputSystem::kAxisSensitivity : 0.0f;
    if (name == "Mouse Y") return S() ? S()->mouseDelta().y * InputSystem::kAxisSensitivity : 0.0f;
    if (name == "Mouse ScrollWheel") return S() ? S()->mouseScrollDelta().y * InputSystem::kAxisSensitivity : 0.0f;
    // Remembers the names already logged, so a query made every frame does not fill the log.
    static std::set<std::string> reported;
    if (reported.insert(name).second) Log::Warning("Input axis " + name + " is not set up");
    return 0.0f;
}

// The size is stored even with no input system alive, for the constructor to pick up. An invalid
// size leaves the stored one alone but is still passed on, so that the current system logs it.
void SetScreenSize(int drawableWidth, int drawableHeight, int windowWidth, int windowHeight) {
    if (drawableWidth > 0 && drawableHeight > 0) {
        g_screen[0] = drawableWidth;
        g_screen[1] = drawableHeight;
        g_screen[2] = windowWidth;
        g_screen[3] = windowHeight;
    }
    if (auto* s = InputSystem::Current()) s->SetScreenSize(drawableWidth, drawableHeight, windowWidth, windowHeight);
}

}  // namespace Input
}  // namespace vantor
