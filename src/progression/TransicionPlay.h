// The countdown before a bonus level. First version: runs the callback when the count is over.
#pragma once

#include <functional>

#include "core/LevelSeams.h"
#include "engine/scene/Component.h"

namespace vantor {

class TransicionPlay : public Component, public LevelCountdown {
    VANTOR_COMPONENT(TransicionPlay)
public:
    // 3, 2, 1 and "Go", half a second each.
    static constexpr float kDuracion = 2.0f;

    void EmpezarContar(std::function<void()> callBack) override {
        Invoke("EmpezarContar", kDuracion, [callBack] {
            if (callBack) callBack();
        });
    }
};

}  // namespace vantor
