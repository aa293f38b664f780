/*
 * Keeps the process-wide screen size and pixel scale; zero or negative input never gets stored, so
 * readers can divide by them.
 */
#include "engine/render/Screen.h"

namespace vantor {

namespace {
int gWidth = 540, gHeight = 960;
float gPixelScale = 1.0f;
}  // namespace

namespace Screen {

int width() { return gWidth; }
int height() { return gHeight; }
void SetSize(int width, int height) {
    if (width > 0) gWidth = width;
    if (height > 0) gHeight = height;
}
float pixelScale() { return gPixelScale; }
void SetPixelScale(float scale) { gPixelScale = scale > 0 ? scale : 1.0f; }

}  // namespace Screen

}  // namespace vantor
