// The device screen as the UI sees it: the size in pixels (kept by the window, see
// engine/render/Screen.h), the orientation and the safe area (the part clear of notches and
// rounded corners). On a desktop the safe area is the whole window; tests override it to play a
// notched phone.
#pragma once

#include <cstdint>

#include "engine/render/Screen.h"
#include "engine/ui/Rect.h"

namespace vantor {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };

namespace Screen {
// Portrait when the screen is at least as tall as it is wide, LandscapeLeft otherwise, unless
// overridden. Never AutoRotation.
ScreenOrientation orientation();
// Pixels, origin at the lower-left corner.
Rect safeArea();

void SetSafeArea(const Rect& area);  // overrides the whole-screen default until cleared
void ClearSafeArea();
void SetOrientation(ScreenOrientation o);  // overrides the derived orientation
void ClearOrientation();
void ClearOverrides();
}  // namespace Screen

}  // namespace vantor
