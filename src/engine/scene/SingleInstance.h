// The one way a component with a single running instance registers itself in its static field.
// Each class applies the rule its design gives; all of them clear the field at destruction, so a
// fresh scene (as every test builds) starts with none.
#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"

namespace vantor {

enum class InstanceRule {
    Latest,       // the newest one registers, over any earlier one
    FirstStays,   // registers only while the field is empty; later ones simply stay unregistered
    FirstWins,    // as FirstStays, and a later one removes itself (the component)
    FirstWinsObjectGoes,  // as FirstStays, and a later one destroys its whole scene object
};

// Returns whether `self` is now the registered instance.
template <class T>
bool RegisterInstance(T*& slot, T& self, InstanceRule rule) {
    if (rule == InstanceRule::Latest || !slot || slot == &self) {
        slot = &self;
        return true;
    }
    if (rule == InstanceRule::FirstWins) self.scene()->Destroy(&self);
    if (rule == InstanceRule::FirstWinsObjectGoes) self.scene()->Destroy(self.gameObject());
    return false;
}

// Clears the field when `self` holds it (call from OnDestroy).
template <class T>
void ReleaseInstance(T*& slot, const T& self) {
    if (slot == &self) slot = nullptr;
}

}  // namespace vantor
