// An obstacle placed in a scene: it stands still, or goes back and forth along the world x or y
// axis, `distance` either side of where it started.
#pragma once

#include "core/Math.h"
#include "engine/scene/Component.h"

namespace vantor {

enum class obstacleType { movil = 0, estatico = 1 };

class ObstacleCS : public Component {
    VANTOR_COMPONENT(ObstacleCS)
public:
    obstacleType obstacleTipo = obstacleType::movil;
    bool direction = false;  // true: along world y; false: along world x
    float distance = 0;      // half the path, world units
    float obstacleSpeed = 0; // world units per second

    void Start() override;
    void Update() override;

private:
    Vec3 target1{0}, target2{0}, target{0};
};

}  // namespace vantor
