// The screen the game draws on: its size in pixels (the drawable size on high-DPI displays),
// pixel scale, orientation and safe area. One definition serves rendering and the UI.
#pragma once

#include "engine/ui/Screen.h"
