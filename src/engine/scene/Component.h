// Components: the game's behaviours, attached to scene objects and called by the engine.
//
// Lifecycle: Awake when the component is added to an active object (or when its object first
// becomes active), OnEnable/OnDisable when it becomes active and enabled or stops being so,
// Start once before its first frame, then FixedUpdate on each physics step, Update each frame,
// LateUpdate at the end of each frame, and OnDestroy when its object is destroyed.
// Each class names itself with VANTOR_COMPONENT(Class), which also makes it copyable by templates.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Collision.h"
#include "engine/scene/Object.h"
#include "engine/time/Routine.h"

namespace vantor {

class SceneObject;
class Scene;
class CloneMap;

#define VANTOR_COMPONENT(Class)                                                              \
public:                                                                                      \
    std::unique_ptr<::vantor::Component> Clone() const override {                            \
        return std::make_unique<Class>(*this);                                               \
    }                                                                                        \
    const char* TypeName() const override { return #Class; }                                 \
                                                                                             \
private:

class Component : public Object {
public:
    Component() = default;
    // Copies carry the authored state only; the engine fills in the rest.
    Component(const Component& o) : Object(o), enabled_(o.enabled_), hooks_(o.hooks_) {}
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    virtual std::unique_ptr<Component> Clone() const = 0;
    virtual const char* TypeName() const = 0;

    SceneObject* gameObject() const { return object_; }
    SceneObject* owner() const { return object_; }
    Scene* scene() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    // Enabled, on an object active in the hierarchy, and not being destroyed.
    bool isActiveAndEnabled() const;

    // Lifecycle.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void FixedUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // Contacts and trigger volumes of this object's colliders.
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnTriggerEnter(const Collision&) {}
    virtual void OnTriggerExit(const Collision&) {}
    // After a template copy: point references into the template at their copies.
    virtual void OnCloned(const CloneMap&) {}

    // Timed routines owned by this component.
    RoutineHandle StartRoutine(Routine r);
    void StopRoutine(RoutineHandle h);
    void StopAllRoutines();
    bool IsRunning(RoutineHandle h) const;

    // Delayed calls by name: they run while the object is inactive, and are dropped with it.
    void Invoke(const std::string& name, float delay, std::function<void()> fn);
    void InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> fn);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;

    // Shortcuts to the object.
    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;

    bool started() const { return started_; }
    bool awoken() const { return awoken_; }

    // Takes the component off the per-frame Update list until its object's own local pose or
    // parent changes next (a move of an ancestor does not count) or ResumeUpdate is called: for
    // a component whose Update has nothing to do while its object stands still on its parent.
    void PauseUpdateUntilMoved();
    void ResumeUpdate();
    bool updatePaused() const { return updatePaused_; }

    enum Hook : uint8_t { kUpdate = 1, kLateUpdate = 2, kFixedUpdate = 4 };
    uint8_t hooks() const { return hooks_; }

private:
    friend class SceneObject;
    friend class Scene;

    SceneObject* object_ = nullptr;
    bool enabled_ = true;
    uint8_t hooks_ = kUpdate | kLateUpdate | kFixedUpdate;
    bool awoken_ = false;
    bool started_ = false;
    bool startQueued_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool destroying_ = false;
    bool updatePaused_ = false;  // not copied: a copy starts updating
    // Places in the scene's per-frame lists; 32 bits keep every component of a design cube small.
    static constexpr uint32_t kNoIndex = UINT32_MAX;
    uint32_t updateIndex_ = kNoIndex, lateIndex_ = kNoIndex, fixedIndex_ = kNoIndex;
};

// Which per-frame callbacks a component class overrides, known at compile time.
template <class T>
constexpr uint8_t HooksOf() {
    uint8_t h = 0;
    if constexpr (!std::is_same_v<decltype(&T::Update), decltype(&Component::Update)>) h |= Component::kUpdate;
    if constexpr (!std::is_same_v<decltype(&T::LateUpdate), decltype(&Component::LateUpdate)>)
        h |= Component::kLateUpdate;
    if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), decltype(&Component::FixedUpdate)>)
        h |= Component::kFixedUpdate;
    return h;
}

}  // namespace vantor
