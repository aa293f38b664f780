/*
 * Keeps the list of shown notices and the touch zone in step: registering a notice turns the zone
 * on, and a press on the zone reaches the shared instance through InteractableZoneTrigger, which
 * hides the notices, empties the list and turns the zone off.
 */
#include "level/InteractableZoneCS.h"

#include <algorithm>

#include "core/Log.h"
#include "engine/scene/SingleInstance.h"

namespace vantor {

InteractableZoneCS* InteractableZoneCS::instace_ = nullptr;

void InteractableZoneCS::Awake() { RegisterInstance(instace_, *this, InstanceRule::Latest); }

void InteractableZoneCS::OnDestroy() { ReleaseInstance(instace_, *this); }

// With no notice registered yet, an active zone would only swallow touches.
void InteractableZoneCS::Start() { SetActiveInteractableZone(false); }

void InteractableZoneCS::OnCloned(const CloneMap& map) { interactableZone = map.Map(interactableZone.Get()); }

// Registers the object only; making it visible is left to the caller.
void InteractableZoneCS::AddObjetoFugaz(SceneObject* objetoFugaz) {
    if (!objetoFugaz) {
        Log::Warning("AddObjetoFugaz: no object");
        return;
    }
    const bool known = std::any_of(objetosFugaces.begin(), objetosFugaces.end(),
                                   [objetoFugaz](const Ref<SceneObject>& o) { return o == objetoFugaz; });
    // A notice added twice is listed once, yet the zone is still enabled and moved to the last
    // sibling place again.
    if (!known) objetosFugaces.emplace_back(objetoFugaz);
    SetActiveInteractableZone(true);
}

void InteractableZoneCS::SetActiveInteractableZone(bool enable) {
    if (!interactableZone) {
        Log::Warning("InteractableZoneCS: no interactableZone");
        return;
    }
    interactableZone->SetActive(enable);
    if (enable) interactableZone->SetAsLastSibling();
}

void InteractableZoneCS::OnClickDesactivarObjetosFugaces() {
    for (const Ref<SceneObject>& o : objetosFugaces)
        if (o) o->SetActive(false);
    objetosFugaces.clear();
    SetActiveInteractableZone(false);
}

void InteractableZoneTrigger::OnPointerDown(PointerEventData&) {
    if (InteractableZoneCS* zone = InteractableZoneCS::Instace())
        zone->OnClickDesactivarObjetosFugaces();
    else
        Log::Warning("InteractableZoneTrigger: no InteractableZoneCS");
}

}  // namespace vantor
