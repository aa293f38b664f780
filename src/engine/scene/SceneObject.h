// A node of the scene hierarchy: name, tag, layer, activation, ordered children, a transform
// (local position, rotation and scale; world pose derived) and its components.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/Object.h"
#include "engine/scene/SharedName.h"

namespace vantor {

class Scene;

class SceneObject : public Object {
public:
    ~SceneObject() override;
    SceneObject(const SceneObject&) = delete;
    SceneObject& operator=(const SceneObject&) = delete;

    Scene* scene() const { return scene_; }

    const std::string& name() const { return name_.str(); }
    void SetName(std::string n) { name_ = SharedName(std::move(n)); }
    const std::string& tag() const { return tag_.str(); }
    void SetTag(std::string t) { tag_ = SharedName(std::move(t)); }
    bool CompareTag(const std::string& t) const { return tag_.str() == t; }
    int layer() const { return layer_; }
    void SetLayer(int l) {
        if (l == layer_) return;
        layer_ = l;
        LeavesParentDraw();
    }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // Destruction has been asked for; the object goes at the end of the frame.
    bool isDestroying() const { return destroying_; }

    // ---- hierarchy ----
    SceneObject* parent() const { return parent_; }
    SceneObject* root();
    // Re-parents; with worldPositionStays the world pose is kept, otherwise the local one.
    void SetParent(SceneObject* newParent, bool worldPositionStays = true);
    void DetachChildren();
    int childCount() const { return static_cast<int>(children_.size()); }
    SceneObject* GetChild(int index) const;
    const std::vector<SceneObject*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const SceneObject* ancestor) const;  // true for itself too
    // A descendant by a "/"-separated path of names.
    SceneObject* Find(const std::string& path) const;

    // ---- transform ----
    const Vec3& localPosition() const { return localPosition_; }
    const Quat& localRotation() const { return localRotation_; }
    const Vec3& localScale() const { return localScale_; }
    void SetLocalPosition(const Vec3& p);
    void SetLocalRotation(const Quat& q);
    void SetLocalScale(const Vec3& s);
    void SetLocalPositionAndRotation(const Vec3& p, const Quat& q);
    Vec3 localEulerAngles() const { return math::EulerAngles(localRotation_); }
    void SetLocalEulerAngles(const Vec3& e) { SetLocalRotation(math::Euler(e)); }

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    void SetPosition(const Vec3& p);
    void SetRotation(const Quat& q);
    void SetPositionAndRotation(const Vec3& p, const Quat& q);
    Vec3 eulerAngles() const { return math::EulerAngles(rotation()); }
    void SetEulerAngles(const Vec3& e) { SetRotation(math::Euler(e)); }

    const Mat4& localToWorldMatrix() const;
    Mat4 worldToLocalMatrix() const;
    Vec3 TransformPoint(const Vec3& p) const;
    Vec3 InverseTransformPoint(const Vec3& p) const;
    Vec3 TransformDirection(const Vec3& d) const;
    Vec3 InverseTransformDirection(const Vec3& d) const;
    Vec3 forward() const { return rotation() * Vec3(0, 0, 1); }
    Vec3 right() const { return rotation() * Vec3(1, 0, 0); }
    Vec3 up() const { return rotation() * Vec3(0, 1, 0); }

    void Translate(const Vec3& delta, bool worldSpace = false);
    // Rotates by Euler angles in degrees, about local axes (default) or world axes.
    void Rotate(const Vec3& eulerDegrees, bool worldSpace = false);
    void RotateAround(const Vec3& point, const Vec3& axis, float degrees);
    void LookAt(const Vec3& target, const Vec3& worldUp = Vec3(0, 1, 0));

    // Grows whenever the world pose may have changed: the newest pose stamp of this object and
    // its ancestors. A consumer (physics sync) keeps the value it last read and compares.
    uint64_t worldPoseStamp() const {
        uint64_t s = poseStamp_;
        for (const SceneObject* o = parent_; o; o = o->parent_) s = std::max(s, o->poseStamp_);
        return s;
    }
    // Owned by the physics module: its record of this object's body and shapes, or null.
    void* physicsProxy = nullptr;
    // Set by the physics module: called when an object with a proxy is moved on its parent or
    // given another parent (an ancestor's move does not call it).
    static void (*onMovedOnParent)(SceneObject* o);
    // Set by the render system while renderers of this object are drawn with its parent: it is
    // then called when the object moves on its parent, changes parent or layer.
    bool drawnWithParent() const { return drawnWithParent_; }
    void SetDrawnWithParent(bool on) { drawnWithParent_ = on; }
    static void (*onLeavesParentDraw)(SceneObject* o);

    // ---- components ----
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto c = std::make_unique<T>(std::forward<Args>(args)...);
        c->hooks_ = HooksOf<T>();
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components_)
            if (!c->destroying_)
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!c->destroying_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* t = GetComponent<T>()) return t;
        for (SceneObject* ch : children_)
            if (T* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (!c->destroying_)
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        for (SceneObject* ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        GetComponentsInChildren<T>(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const SceneObject* o = this; o; o = o->parent_)
            if (T* t = o->GetComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
    friend class Scene;
    friend class Component;
    SceneObject(Scene* scene, SharedName name);

    void Attach(std::unique_ptr<Component> c);
    // The local pose or the parent changed: the next value of the scene-wide pose clock.
    void TouchPose() {
        poseStamp_ = ++poseClock_;
        if (hasPausedUpdates_) ResumePausedUpdates();
    }
    void ResumePausedUpdates();
    void MovedOnParent() {
        if (physicsProxy && onMovedOnParent) onMovedOnParent(this);
        LeavesParentDraw();
    }
    void LeavesParentDraw() {
        if (drawnWithParent_ && onLeavesParentDraw) onLeavesParentDraw(this);
    }
    void UpdateActiveInHierarchy(bool parentActive);
    void RemoveChildNow(SceneObject* child);

    Scene* scene_;
    SharedName name_;
    SharedName tag_ = SharedName::Untagged();
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool destroying_ = false;
    bool drawnWithParent_ = false;
    bool hasPausedUpdates_ = false;  // a component waits for this object's next move

    SceneObject* parent_ = nullptr;
    std::vector<SceneObject*> children_;

    Vec3 localPosition_{0};
    Quat localRotation_{1, 0, 0, 0};
    Vec3 localScale_{1};
    // World matrices are worked out when read: world_ holds for as long as no pose on the chain
    // has a stamp newer than worldStamp_, so a turning root costs nothing per descendant until
    // one is read.
    static inline uint64_t poseClock_ = 0;
    uint64_t poseStamp_ = ++poseClock_;
    mutable uint64_t worldStamp_ = 0;
    mutable Mat4 world_{1};

    std::vector<std::unique_ptr<Component>> components_;
    size_t slot_ = 0;  // index in the scene's object table
};

// Maps template objects and components to their copies during Instantiate.
class CloneMap {
public:
    SceneObject* Map(SceneObject* o) const { return Find(objects_, o, o); }
    template <class T>
    T* Map(T* c) const
        requires std::is_base_of_v<Component, T>
    {
        return static_cast<T*>(Find(components_, static_cast<const Component*>(c), static_cast<Component*>(c)));
    }

private:
    friend class Scene;
    // Flat pairs sorted by original once the copy is complete: most templates are a handful of
    // objects, and building a cube per leaf of a design must not pay for hash tables.
    template <class T>
    using Pairs = std::vector<std::pair<const T*, T*>>;
    template <class T>
    static T* Find(const Pairs<T>& pairs, const T* key, T* otherwise) {
        const auto it = std::lower_bound(pairs.begin(), pairs.end(), key, [](const auto& p, const T* k) {
            return std::less<const T*>()(p.first, k);
        });
        return it != pairs.end() && it->first == key ? it->second : otherwise;
    }
    void Sort() {
        const auto byOriginal = [](const auto& a, const auto& b) { return std::less<>()(a.first, b.first); };
        std::sort(objects_.begin(), objects_.end(), byOriginal);
        std::sort(components_.begin(), components_.end(), byOriginal);
    }
    Pairs<SceneObject> objects_;
    Pairs<Component> components_;
};

template <class T>
T* Component::GetComponent() const {
    return object_ ? object_->GetComponent<T>() : nullptr;
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return object_ ? object_->GetComponentInChildren<T>(includeInactive) : nullptr;
}

}  // namespace vantor
