/*
 * Keeps one process-wide screen state behind free functions. Safe area and orientation are
 * optional overrides, and while unset they are worked out from the current size at each call.
 * Changes to size, safe area or orientation raise version, which layouts compare with the value
 * they last saw.
 */
#include "engine/ui/Screen.h"

#include <optional>

namespace vantor::Screen {
namespace {
struct State {
    int width = 1080, height = 1920;
    std::optional<Rect> safeArea;
    std::optional<ScreenOrientation> orientation;
    uint64_t version = 1;
    float pixelScale = 1.0f;
};
State& S() {
    static State s;
    return s;
}
}  // namespace

int width() { return S().width; }
int height() { return S().height; }

ScreenOrientation orientation() {
    if (S().orientation) return *S().orientation;
    return S().height >= S().width ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

Rect safeArea() {
    if (S().safeArea) return *S().safeArea;
    return {0, 0, static_cast<float>(S().width), static_cast<float>(S().height)};
}

void SetSize(int w, int h) {
    // Empty sizes are ignored, so width and height stay positive, and repeating the current size
    // does not raise the version.
    if (w <= 0 || h <= 0 || (w == S().width && h == S().height)) return;
    S().width = w;
    S().height = h;
    ++S().version;
}
float pixelScale() { return S().pixelScale; }
void SetPixelScale(float scale) { S().pixelScale = scale > 0 ? scale : 1.0f; }
void SetSafeArea(const Rect& area) {
    S().safeArea = area;
    ++S().version;
}
void ClearSafeArea() {
    S().safeArea.reset();
    ++S().version;
}
void SetOrientation(ScreenOrientation o) {
    S().orientation = o;
    ++S().version;
}
void ClearOrientation() {
    S().orientation.reset();
    ++S().version;
}
void Reset() {
    // The version goes on counting through a reset; starting again at 1 could match a number a
    // layout already holds and hide the change.
    const uint64_t v = S().version;
    S() = State{};
    S().version = v + 1;
}
uint64_t version() { return S().version; }

}  // namespace vantor::Screen
