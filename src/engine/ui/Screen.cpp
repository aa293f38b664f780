#include "engine/ui/Screen.h"

#include <optional>

namespace vantor::Screen {
namespace {
std::optional<Rect> gSafeArea;
std::optional<ScreenOrientation> gOrientation;
}  // namespace

ScreenOrientation orientation() {
    if (gOrientation) return *gOrientation;
    return height() >= width() ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
}

Rect safeArea() {
    if (gSafeArea) return *gSafeArea;
    return {0, 0, static_cast<float>(width()), static_cast<float>(height())};
}

void SetSafeArea(const Rect& area) { gSafeArea = area; }
void ClearSafeArea() { gSafeArea.reset(); }
void SetOrientation(ScreenOrientation o) { gOrientation = o; }
void ClearOrientation() { gOrientation.reset(); }
void ClearOverrides() {
    gSafeArea.reset();
    gOrientation.reset();
}

}  // namespace vantor::Screen
