// Fleeting notices ("coming soon" pictures and the like): each one shown is registered here, and
// an invisible full-screen zone then catches the next touch anywhere and hides them all.
#pragma once

#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"
#include "engine/ui/PointerEvents.h"

namespace vantor {

class InteractableZoneCS : public Component {
    VANTOR_COMPONENT(InteractableZoneCS)
public:
    InteractableZoneCS() = default;
    InteractableZoneCS(const InteractableZoneCS& o) : Component(o), interactableZone(o.interactableZone) {}

    static InteractableZoneCS* Instace() { return instace_; }

    Ref<SceneObject> interactableZone;           // full-screen, invisible, catches touches
    std::vector<Ref<SceneObject>> objetosFugaces; // the notices shown now

    void AddObjetoFugaz(SceneObject* objetoFugaz);
    void SetActiveInteractableZone(bool enable);
    void OnClickDesactivarObjetosFugaces();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnCloned(const CloneMap& map) override;

private:
    static InteractableZoneCS* instace_;
};

// On the zone object: a press anywhere on it closes the notices.
class InteractableZoneTrigger : public Component, public IPointerDownHandler {
    VANTOR_COMPONENT(InteractableZoneTrigger)
public:
    InteractableZoneTrigger() = default;
    InteractableZoneTrigger(const InteractableZoneTrigger& o) : Component(o), IPointerDownHandler(o) {}

    void OnPointerDown(PointerEventData& e) override;
};

}  // namespace vantor
