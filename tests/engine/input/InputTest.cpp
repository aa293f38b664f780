/*
 * Checks how raw pointer, finger, key and SDL events turn into the per-frame state that game code
 * reads through the static Input functions. Events are queued on the InputSystem directly, as SDL
 * events, or through the InputDriver, and take effect when the engine steps a frame. Tests
 * therefore queue first, step, then read. Pressed and released states last a single frame, so
 * several tests step further frames to let them clear before the next case.
 */
#include <SDL2/SDL_events.h>
#include <gtest/gtest.h>

#include <vector>

#include "core/Log.h"
#include "engine/Engine.h"
#include "engine/input/Input.h"
#include "engine/input/InputDriver.h"
#include "engine/input/InputSystem.h"

namespace vantor {
namespace {

// Both sizes divide by 4 without a remainder, so the half and quarter positions used below are
// whole pixels.
constexpr int kW = 1280;
constexpr int kH = 720;

class InputTest : public ::testing::Test {
protected:
    // The driver feeds the InputSystem that the engine owns, so the members must stay in this
    // order: engine, input, driver.
    InputTest() : input(*engine.AddSystem(std::make_unique<InputSystem>())), driver(input) {
        input.SetScreenSize(kW, kH);
    }
    void Frame() { engine.Step(1.0f / 60.0f); }

    Engine engine;
    InputSystem& input;
    InputDriver driver;
};

// Allows a thousandth of a pixel, since finger positions pass through 0..1 floats on the way.
void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
}

// By default a tap acts as finger and mouse together. The second frame still lists the touch, as
// Ended, and the third drops it.
TEST_F(InputTest, TapIsOneFrameDownThenOneFrameUpForTouchAndMouse) {
    driver.Tap({100, 200});
    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    ExpectNear(Input::GetTouch(0).position, {100, 200});
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    ExpectNear(Input::mousePosition(), {100, 200});

    Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));

    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(driver.pending(), 0u);
}

TEST_F(InputTest, PointerKindsPressOnlyWhatTheyName) {
    struct Case { PointerKind kind; int touches; bool mouse; };
    for (const Case c : {Case{PointerKind::Touch, 1, false}, Case{PointerKind::Mouse, 0, true}}) {
        driver.Tap({10, 10}, 0, c.kind);
        Frame();
        EXPECT_EQ(Input::touchCount(), c.touches);
        EXPECT_EQ(Input::GetMouseButtonDown(0), c.mouse);
        // One frame delivers the release and the next clears it, so the second kind starts with
        // nothing pressed.
        Frame();
        Frame();
    }
}

// Platforms often deliver a quick click's down and up in one batch; the press must still be
// seen as "went down" for exactly one frame, then "released" for one.
TEST_F(InputTest, MouseDownIsTrueForExactlyOneFrame) {
    struct Case { const char* name; int holdFrames; bool sameBatch; };
    for (const Case c : {Case{"down and up in one batch", 0, true}, Case{"held three frames", 3, false}}) {
        SCOPED_TRACE(c.name);
        input.Queue(InputEvent::Mouse(InputEventType::MouseDown, 50, 50, 0));
        // With both events queued before the first frame, the release has to be held back until
        // the next one.
        if (c.sameBatch) input.Queue(InputEvent::Mouse(InputEventType::MouseUp, 50, 50, 0));
        std::vector<bool> down, held, up;
        for (int f = 0; f < 6; ++f) {
            // Queued ahead of the step, so the release shows in frame 3 itself and the button
            // counts as held in frames 0 to 2.
            if (!c.sameBatch && f == c.holdFrames) input.Queue(InputEvent::Mouse(InputEventType::MouseUp, 50, 50, 0));
            Frame();
            down.push_back(Input::GetMouseButtonDown(0));
            held.push_back(Input::GetMouseButton(0));
            up.push_back(Input::GetMouseButtonUp(0));
        }
        // The button is held in the frames before this one and reported as released in exactly
        // this one.
        const int upFrame = c.sameBatch ? 1 : c.holdFrames;
        for (int f = 0; f < 6; ++f) {
            EXPECT_EQ(down[static_cast<size_t>(f)], f == 0) << "frame " << f;
            EXPECT_EQ(held[static_cast<size_t>(f)], f < upFrame) << "frame " << f;
            EXPECT_EQ(up[static_cast<size_t>(f)], f == upFrame) << "frame " << f;
        }
    }
}

TEST_F(InputTest, OtherButtonsAreIndependent) {
    input.Queue(InputEvent::Mouse(InputEventType::MouseDown, 5, 5, 1));
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // Button 7 has had no event and reads as not pressed.
    EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST_F(InputTest, DragReportsPerFrameDeltasAndMouseAxes) {
    // One point is delivered per frame and the release takes a fifth. The repeated last point
    // still sends a move, so that frame reads Moved with a zero delta, not Stationary.
    driver.Drag({{100, 100}, {110, 105}, {130, 95}, {130, 95}});
    struct Expect { TouchPhase phase; Vec2 delta; };
    const std::vector<Expect> frames = {
        {TouchPhase::Began, {0, 0}},
        {TouchPhase::Moved, {10, 5}},
        {TouchPhase::Moved, {20, -10}},
        {TouchPhase::Moved, {0, 0}},
        {TouchPhase::Ended, {0, 0}},
    };
    for (size_t f = 0; f < frames.size(); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        Frame();
        ASSERT_EQ(Input::touchCount(), 1);
        const Touch t = Input::GetTouch(0);
        EXPECT_EQ(t.phase, frames[f].phase);
        ExpectNear(t.deltaPosition, frames[f].delta);
        // Axes are the pixel delta times 0.1: a move of (20, -10) reads as 2 and -1.
        EXPECT_NEAR(Input::GetAxis("Mouse X"), frames[f].delta.x * 0.1f, 1e-4f);
        EXPECT_NEAR(Input::GetAxis("Mouse Y"), frames[f].delta.y * 0.1f, 1e-4f);
    }
    ExpectNear(Input::mousePosition(), {130, 95});
    Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

TEST_F(InputTest, HeldTouchWithoutMovementIsStationaryAndMovesAccumulateWithinAFrame) {
    input.Queue(InputEvent::Finger(InputEventType::FingerDown, 9, 0.5f, 0.5f));
    Frame();
    // No event arrives for this second frame, which turns Began into Stationary.
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
    input.Queue(InputEvent::Finger(InputEventType::FingerMove, 9, 0.5f + 10.0f / kW, 0.5f));
    // Finger positions are absolute, so the frame's delta is the last position minus the previous
    // frame's: 30 across, not 10 + 30. The raw y falls by 20 pixels, which is 20 upwards in the
    // game.
    input.Queue(InputEvent::Finger(InputEventType::FingerMove, 9, 0.5f + 30.0f / kW, 0.5f - 20.0f / kH));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
    ExpectNear(Input::GetTouch(0).deltaPosition, {30, 20});
    input.Queue(InputEvent::Finger(InputEventType::FingerCancel, 9, 0.5f, 0.5f));
    Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
}

SDL_Event SdlFinger(Uint32 type, float x, float y) {
    SDL_Event e{};
    e.type = type;
    // The position test lifts this same id after each case; the two must match or the finger stays
    // down.
    e.tfinger.fingerId = 42;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// SDL gives mouse positions as whole window units, unlike the 0..1 range of its fingers, so
// fractions are cut off here.
SDL_Event SdlMouseButton(float x, float y) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = static_cast<Sint32>(x);
    e.button.y = static_cast<Sint32>(y);
    return e;
}

// The platform's y grows downwards; the game's grows upwards from the bottom-left corner.
TEST_F(InputTest, PositionsAreFlippedToBottomLeftPixels) {
    // Raw finger positions run from 0 to 1, raw mouse positions are in window units. A window of
    // {0, 0} means one unit per pixel. With a 640x360 window the mouse at (320, 90) doubles to
    // (640, 180) and flips to y = 720 - 180 = 540.
    struct Case { const char* name; bool finger; bool sdl; Vec2 raw; Vec2 window; Vec2 pixels; };
    const Case cases[] = {
        {"finger top-left", true, false, {0, 0}, {0, 0}, {0, kH}},
        {"finger bottom-right", true, false, {1, 1}, {0, 0}, {kW, 0}},
        {"finger quarter", true, false, {0.25f, 0.75f}, {0, 0}, {kW / 4, kH / 4}},
        {"sdl finger", true, true, {0.5f, 0.1f}, {0, 0}, {kW / 2, kH * 0.9f}},
        {"mouse top-left", false, false, {0, 0}, {0, 0}, {0, kH}},
        {"mouse on a high-density window", false, false, {320, 90}, {kW / 2, kH / 2}, {640, kH - 180}},
        {"sdl mouse", false, true, {200, 100}, {0, 0}, {200, kH - 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for each case, so the high-density window does not affect the row after it.
        input.SetScreenSize(kW, kH, static_cast<int>(c.window.x), static_cast<int>(c.window.y));
        if (c.sdl) {
            const SDL_Event e = c.finger ? SdlFinger(SDL_FINGERDOWN, c.raw.x, c.raw.y) : SdlMouseButton(c.raw.x, c.raw.y);
            EXPECT_TRUE(input.QueueSdlEvent(e));
        } else if (c.finger) {
            input.Queue(InputEvent::Finger(InputEventType::FingerDown, 1, c.raw.x, c.raw.y));
        } else {
            input.Queue(InputEvent::Mouse(InputEventType::MouseMove, c.raw.x, c.raw.y));
        }
        Frame();
        ExpectNear(c.finger ? Input::GetTouch(0).position : Input::mousePosition(), c.pixels);
        // Lift whatever went down so the next case starts clean.
        input.Queue(InputEvent::Finger(InputEventType::FingerUp, c.sdl ? 42 : 1, 0, 0));
        input.Queue(InputEvent::Mouse(InputEventType::MouseUp, 0, 0, 0));
        // The first frame reports the release and the second removes the touch, so GetTouch(0) in
        // the next case is the new finger.
        Frame();
        Frame();
    }
}

TEST_F(InputTest, DriverTapLandsWhereAskedOnAHighDensityWindow) {
    input.SetScreenSize(kW, kH, kW / 2, kH / 2);
    // The driver takes game pixels. On a window with half as many units as pixels it must convert
    // them so that the system's scaling and flip give the same point back, for finger and mouse.
    driver.Tap({300, 500});
    Frame();
    ExpectNear(Input::GetTouch(0).position, {300, 500});
    ExpectNear(Input::mousePosition(), {300, 500});
}

TEST_F(InputTest, MultipleTouchesKeepOrderAndReuseTheLowestFreeId) {
    // The platform's finger ids (100, 200 and so on) are kept apart from fingerId, which counts up
    // from 0.
    const auto down = [&](int64_t f, float x) { input.Queue(InputEvent::Finger(InputEventType::FingerDown, f, x, 0.5f)); };
    down(100, 0.1f);
    down(200, 0.2f);
    Frame();
    ASSERT_EQ(Input::touchCount(), 2);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
    EXPECT_NEAR(Input::GetTouch(1).position.x, 0.2f * kW, 1e-3f);

    input.Queue(InputEvent::Finger(InputEventType::FingerUp, 100, 0.1f, 0.5f));
    // This finger lands in the same frame in which the first one lifts, so three touches are
    // listed at once.
    down(300, 0.3f);
    Frame();
    ASSERT_EQ(Input::touchCount(), 3);
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);  // a new finger does not restart the held one
    EXPECT_EQ(Input::GetTouch(2).fingerId, 2);                     // id 0 is still listed this frame

    // Finger 100 has now left the list and id 0 is free again. The new touch takes that id but
    // goes to the end, as the list follows landing order, not ids.
    down(400, 0.4f);
    Frame();
    ASSERT_EQ(Input::touchCount(), 3);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(2).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(2).phase, TouchPhase::Began);
    // An index past the end gives a default Touch.
    EXPECT_EQ(Input::GetTouch(5).phase, Touch{}.phase);
}

TEST_F(InputTest, KeysAndTextLastOneFrame) {
    driver.KeyPress(SDLK_RETURN);
    // The second letter takes more than one byte in UTF-8, so the text must come through as a
    // whole string and not byte by byte.
    driver.Type("hé");
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(SDLK_RETURN));
    EXPECT_TRUE(Input::GetKey(SDLK_RETURN));
    EXPECT_EQ(Input::inputString(), "hé");
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(SDLK_RETURN));
    EXPECT_FALSE(Input::GetKey(SDLK_RETURN));
    EXPECT_TRUE(Input::GetKeyUp(SDLK_RETURN));
    EXPECT_EQ(Input::inputString(), "");

}

// A held key repeats for text editing without pressing again.
TEST_F(InputTest, SdlKeyRepeatIsARepeatNotAPress) {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_BACKSPACE;
    EXPECT_TRUE(input.QueueSdlEvent(key));
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(SDLK_BACKSPACE));
    // The first press counts as a repeat too, so text editing can rely on GetKeyRepeat alone.
    EXPECT_TRUE(Input::GetKeyRepeat(SDLK_BACKSPACE));
    Frame();
    EXPECT_FALSE(Input::GetKeyRepeat(SDLK_BACKSPACE));
    // SDL marks events from a held key with this flag; it must not register as a new press.
    key.key.repeat = 1;
    EXPECT_TRUE(input.QueueSdlEvent(key));
    Frame();
    EXPECT_FALSE(Input::GetKeyDown(SDLK_BACKSPACE));
    EXPECT_TRUE(Input::GetKeyRepeat(SDLK_BACKSPACE));
    EXPECT_TRUE(Input::GetKey(SDLK_BACKSPACE));

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // An event that is not input is turned down and nothing is queued, which leaves it for the
    // caller to handle.
    EXPECT_FALSE(input.QueueSdlEvent(quit));
    EXPECT_EQ(input.queuedEvents(), 0u);
}

TEST_F(InputTest, LosingFocusLetsGoOfEverythingHeld) {
    // The last three arguments are finger, button and key: here the left Ctrl key, then mouse
    // button 1, then finger 5.
    driver.Schedule(0, InputEventType::KeyDown, {}, 0, 0, SDLK_LCTRL);
    driver.Schedule(0, InputEventType::MouseDown, {40, 60}, 0, 1);
    driver.Schedule(0, InputEventType::FingerDown, {40, 60}, 5);
    Frame();
    // A second frame moves the presses past their first-frame state, so the releases below come
    // from the loss of focus.
    Frame();
    SDL_Event focus{};
    focus.type = SDL_WINDOWEVENT;
    focus.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    EXPECT_TRUE(input.QueueSdlEvent(focus));
    Frame();
    EXPECT_TRUE(Input::GetKeyUp(SDLK_LCTRL));
    EXPECT_FALSE(Input::GetKey(SDLK_LCTRL));
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    // The forced release keeps the last pointer position and does not jump to a corner.
    ExpectNear(Input::mousePosition(), {40, 60});
    ASSERT_EQ(Input::touchCount(), 1);
    // Canceled and not Ended, so game code can tell an interrupted touch from a finished one.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
    ExpectNear(Input::GetTouch(0).position, {40, 60});
}

TEST_F(InputTest, UnknownAxisLogsOnceAndReadsZero) {
    LogCapture cap;
    EXPECT_EQ(Input::GetAxis("Horizontal Thing"), 0.0f);
    // Asking again for the same unknown name adds no second line.
    EXPECT_EQ(Input::GetAxis("Horizontal Thing"), 0.0f);
    EXPECT_EQ(cap.Lines().size(), 1u);
    EXPECT_TRUE(cap.Contains("Horizontal Thing"));
}

// There is no engine or InputSystem here, so the static functions must fall back to empty values.
TEST(InputWithoutSystem, ReadsAsNothingPressed) {
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::GetAxis("Mouse X"), 0.0f);
}

}  // namespace
}  // namespace vantor
