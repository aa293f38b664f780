// The scene: owns every scene object, creates them (fresh or from templates), destroys them at
// the end of the frame, and runs the components' lifecycle callbacks in their phases.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Math.h"
#include "engine/scene/SceneObject.h"

namespace vantor {

class Scheduler;

class Scene {
public:
    explicit Scene(Scheduler& scheduler);
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    Scheduler& scheduler() { return scheduler_; }

    SceneObject* CreateObject(const std::string& name, SceneObject* parent = nullptr);
    // A deep copy of a template with all its components and children. The copy keeps the
    // template's local pose under `parent` (or its world pose with worldPositionStays).
    SceneObject* Instantiate(const SceneObject* original, SceneObject* parent = nullptr,
                             bool worldPositionStays = false);
    SceneObject* Instantiate(const SceneObject* original, const Vec3& position, const Quat& rotation,
                             SceneObject* parent = nullptr);

    // Deferred to the end of the frame (or to the first frame end after `delay` seconds).
    void Destroy(SceneObject* obj, float delay = 0.0f);
    void Destroy(Component* c);
    // Now, with its callbacks; for tools and tear-down, not for game code inside a frame.
    void DestroyImmediate(SceneObject* obj);

    const std::vector<SceneObject*>& roots() const { return roots_; }
    size_t objectCount() const { return objects_.size(); }
    // A root object by name, or a path "Root/Child/Leaf". Active objects only, as usual.
    SceneObject* Find(const std::string& path) const;
    SceneObject* FindWithTag(const std::string& tag) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (SceneObject* r : roots_)
            if (T* t = r->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (SceneObject* r : roots_) r->GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }

    // Frame phases, called by the engine in this order.
    void RunStarts();
    void RunFixedUpdate();
    void RunUpdate();
    void RunLateUpdate();
    void FlushDestroyed();
    // Destroys everything now (tear-down).
    void Clear();

private:
    friend class SceneObject;
    friend class Component;

    SceneObject* NewObject(SharedName name);
    // The name of a template's copy; copies of one template share it.
    const SharedName& CloneName(const SharedName& original);
    SharedName cloneOf_, cloneName_;
    // What one Instantiate works with; kept between calls (a design instantiates a cube per leaf)
    // and nested calls from callbacks take their own.
    struct CloneWork {
        CloneMap map;
        std::vector<SceneObject*> created;
    };
    std::unique_ptr<CloneWork> TakeCloneWork();
    void ReturnCloneWork(std::unique_ptr<CloneWork> w);
    SceneObject* CloneTree(const SceneObject* src, CloneMap& map, std::vector<SceneObject*>& created);
    void Link(SceneObject* copy, SceneObject* parent);
    void Activate(SceneObject* copy, const CloneMap& map, const std::vector<SceneObject*>& created);
    void AddRoot(SceneObject* o) { roots_.push_back(o); }
    void RemoveRoot(SceneObject* o);

    void ActivateComponent(Component* c);    // becomes active and enabled
    void DeactivateComponent(Component* c);  // stops being active and enabled
    void Register(Component* c);
    void Unregister(Component* c);
    void MarkDestroying(SceneObject* o);
    void DropPendingStart(Component* c);
    void DestroyNow(std::vector<SceneObject*>& objects, std::vector<Component*>& components);
    static void CompactList(std::vector<Component*>& list, uint32_t Component::*index);

    Scheduler& scheduler_;
    std::vector<std::unique_ptr<SceneObject>> objects_;
    std::vector<SceneObject*> roots_;
    std::vector<Component*> updates_, lates_, fixeds_;
    bool listsHaveHoles_ = false;
    std::vector<Component*> pendingStart_;
    std::vector<SceneObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    struct Delayed {
        Ref<SceneObject> obj;
        double due;
    };
    std::vector<Delayed> delayedDestroys_;
    std::vector<std::unique_ptr<CloneWork>> spareCloneWork_;
};

}  // namespace vantor
