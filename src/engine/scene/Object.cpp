/*
 * Frees a handle anchor when its last hold is dropped.
 */
#include "engine/scene/Object.h"

namespace vantor {

void ObjectAnchor::Release() {
    if (--holds == 0) delete this;
}

}  // namespace vantor
