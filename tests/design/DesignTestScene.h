// Shared pieces of the design tests: the worked example, a cube's colour and a tolerant vector
// comparison.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/render/MeshRenderer.h"

namespace vantor::test {

inline Color32 ColorOf(const SceneObject* cube) { return Color32(cube->GetComponent<MeshRenderer>()->color); }

inline void ExpectNear(const Vec3& got, const Vec3& want, const char* what, float eps = 1e-4f) {
    EXPECT_NEAR(got.x, want.x, eps) << what << " x: " << math::ToString(got);
    EXPECT_NEAR(got.y, want.y, eps) << what << " y: " << math::ToString(got);
    EXPECT_NEAR(got.z, want.z, eps) << what << " z: " << math::ToString(got);
}

inline const char* kWorkedExample =
    "main;4,4,4;0;0,0,0|cube;0,0,0;255,0,0,255;0,0,0|cube;0,0,0;0,0,255,255;1,0,0|"
    "cube;2,2,2;0,0,0,0;1,1,0|cube;0,0,0;255,255,0,255;0,0,0|child_end";

}  // namespace vantor::test
