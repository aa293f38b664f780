#pragma once

#include "core/Math.h"

namespace vantor {

class SceneObject;

// Cubes standing still on the design root do not look at the play box each frame: such a cube
// moves only with the root, so the root's pose alone tells whether one of them may have reached
// the box. The watch keeps a box, in the root's space, around the cubes that stopped looking;
// each frame the level controller checks its eight corners against the play box under the
// root's present pose (all inside: so is every cube within), and when one is not, every cube
// that stopped looks again at once and goes back to looking each frame.
class PlayBoxWatch {
public:
    // Whether a cube at `local` on `root` may stop looking; the kept box takes it in when so.
    bool Admit(const SceneObject& root, const Vec3& local);
    // The per-frame check over the cubes on `root` that stopped looking.
    void Watch(SceneObject& root);
    // A new design: no cube has stopped looking yet.
    void Clear() { any_ = false; }
    bool empty() const { return !any_; }

private:
    bool any_ = false;
    Vec3 lo_{0}, hi_{0};
};

}  // namespace vantor
