// The device screen as the UI sees it: size in pixels, orientation and safe area (the part clear
// of notches and rounded corners). The window backend reports its size here; on a desktop the
// safe area is the whole window, and tests override it to play a notched phone.
#pragma once

#include <cstdint>

#include "engine/ui/Rect.h"

namespace vantor {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

namespace Screen {
int width();
int height();
// Portrait when the screen is at least as tall as it is wide, LandscapeLeft otherwise, unless
// overridden. Never AutoRotation.
ScreenOrientation orientation();
// Pixels, origin at the lower-left corner.
Rect safeArea();

// Called by the window backend when the drawable size changes (and by tests).
void SetSize(int width, int height);
// Physical pixels per window coordinate (2 on a typical high-DPI display, 1 otherwise).
float pixelScale();
void SetPixelScale(float scale);
void SetSafeArea(const Rect& area);  // overrides the whole-screen default until cleared
void ClearSafeArea();
void SetOrientation(ScreenOrientation o);  // overrides the derived orientation
void ClearOrientation();
// Back to a 1080 x 1920 portrait screen with no overrides.
void Reset();
// Bumps on every change, so layouts know when to refit.
uint64_t version();
}  // namespace Screen

}  // namespace vantor
