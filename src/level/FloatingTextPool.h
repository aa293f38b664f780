// A pool of floating text pieces on a screen overlay: pieces on show hang under one holder, idle
// ones under another, and a piece is made from the template only when none is idle. The level's
// "x" texts and "+" texts are two of these over the scene's holders.
#pragma once

#include <string>

#include "core/Color.h"
#include "core/Math.h"
#include "engine/scene/SceneObject.h"

namespace vantor {

class FloatingTextPool {
public:
    FloatingTextPool(const Ref<SceneObject>& tpl, const Ref<SceneObject>& showing, const Ref<SceneObject>& idle,
                     std::string prefix)
        : tpl_(tpl), showing_(showing), idle_(idle), prefix_(std::move(prefix)) {}

    // A piece on show at (x, y, 0) reading prefix + value in `color`; null when the template or
    // a holder is missing (logged).
    SceneObject* Spawn(const Vec2& at, int value, const Color32& color) const;
    // Back to the idle holder, hidden and at scale 1.
    void Despawn(SceneObject* piece) const;

private:
    Ref<SceneObject> tpl_, showing_, idle_;
    std::string prefix_;
};

}  // namespace vantor
