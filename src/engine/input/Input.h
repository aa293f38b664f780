// Touches, mouse, keyboard and typed text as the game reads them each frame.
//
// Positions are in pixels of the window's drawable area with the origin at the bottom-left
// corner. The state is that of the current InputSystem (InputSystem.h), refreshed once per frame
// at frame begin; with no input system every query reads as "nothing pressed".
#pragma once

#include <cstdint>
#include <string>

#include "core/Math.h"

namespace vantor {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;         // small number, lowest free when the finger went down
    Vec2 position{0, 0};      // pixels, origin bottom-left
    Vec2 deltaPosition{0, 0}; // movement since the last frame, in pixels
    TouchPhase phase = TouchPhase::Began;
};

// Key codes are SDL keycodes (SDLK_a, SDLK_RETURN, SDLK_BACKSPACE, ...).
using KeyCode = int32_t;

// Mouse buttons: 0 left (primary), 1 right, 2 middle.
namespace Input {

int touchCount();
// The i-th touch of this frame, in the order the fingers went down; a default touch when out
// of range. A touch that ended or was canceled is still listed in that frame.
Touch GetTouch(int index);

Vec2 mousePosition();
// Wheel movement this frame (y positive away from the user).
Vec2 mouseScrollDelta();
bool GetMouseButtonDown(int button);  // went down this frame
bool GetMouseButton(int button);      // is held
bool GetMouseButtonUp(int button);    // was released this frame

bool GetKeyDown(KeyCode key);
bool GetKey(KeyCode key);
bool GetKeyUp(KeyCode key);
// Went down this frame, or the platform repeated it while held (for editing keys in text fields).
bool GetKeyRepeat(KeyCode key);
// Text typed this frame (UTF-8), for text fields.
const std::string& inputString();

// "Mouse X" and "Mouse Y": the mouse movement this frame in pixels times the axis
// sensitivity (0.1), y positive upwards; "Mouse ScrollWheel": the wheel's y movement times 0.1.
// Unknown names log one line and read 0.
float GetAxis(const std::string& name);

// The window's drawable size in pixels, and its size in window coordinates (which mouse
// events use; they differ on high-density displays). The window code calls this whenever
// the window is created or resized. A zero window size means "same as drawable".
void SetScreenSize(int drawableWidth, int drawableHeight, int windowWidth = 0, int windowHeight = 0);

}  // namespace Input

}  // namespace vantor
