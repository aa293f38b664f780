// Anything drawn with a colour (meshes, images, texts): what fade tweens act on.
#pragma once

#include "core/Color.h"

namespace vantor {

class Colorable {
public:
    virtual ~Colorable() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(const Color& c) = 0;
};

}  // namespace vantor
