/*
 * Moves an obstacle each frame towards one of two end points and swaps them on arrival.
 */
#include "level/ObstacleCS.h"

#include "engine/scene/SceneObject.h"
#include "engine/time/Clock.h"

namespace vantor {

namespace {

constexpr float kArrived = 0.001f;

Vec3 MoveTowards(const Vec3& from, const Vec3& to, float maxStep) {
    const Vec3 d = to - from;
    const float len = glm::length(d);
    // A step longer than the gap ends exactly on the target, so the next Update finds it within
    // kArrived and turns.
    if (len <= maxStep || len == 0.0f) return to;
    return from + d / len * maxStep;
}

}  // namespace

void ObstacleCS::Start() {
    // The starting position is the centre: x = 2 with distance 3 gives ends at 5 and -1.
    const Vec3 p = gameObject()->position();
    const Vec3 offset = direction ? Vec3(0, distance, 0) : Vec3(distance, 0, 0);
    target1 = p + offset;
    target2 = p - offset;
    target = target1;
}

void ObstacleCS::Update() {
    if (obstacleTipo != obstacleType::movil) return;
    const Vec3 p = gameObject()->position();
    if (glm::distance(p, target1) < kArrived)
        target = target2;
    else if (glm::distance(p, target2) < kArrived)
        target = target1;
    gameObject()->SetPosition(MoveTowards(p, target, obstacleSpeed * Time::deltaTime()));
}

}  // namespace vantor
