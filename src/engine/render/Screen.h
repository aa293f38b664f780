// The size of the screen the game draws on, in pixels (the drawable size on high-DPI displays).
// The window keeps it current; headless runs and tests set it themselves.
#pragma once

namespace vantor {

namespace Screen {

int width();
int height();
void SetSize(int width, int height);
// Physical pixels per window coordinate (2 on a typical high-DPI display, 1 otherwise).
float pixelScale();
void SetPixelScale(float scale);

}  // namespace Screen

}  // namespace vantor
