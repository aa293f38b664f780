/*
 * Keeps the tree links, activation state and transforms of scene nodes in step with one another. A
 * node without a parent sits in the scene's root list, so linking and sibling code picks between
 * that list and the parent's children. Local poses are the stored values; a pose write takes a new
 * stamp, and a world matrix is rebuilt on reading when its stamp is out of date. Setters write the
 * pose first, then call TouchPose, then MovedOnParent, so hooks see the finished pose. Activation
 * runs down the tree and hands components to the scene.
 */
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <glm/gtc/matrix_inverse.hpp>

#include "core/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/Scheduler.h"

namespace vantor {

SceneObject::SceneObject(Scene* scene, SharedName name) : scene_(scene), name_(std::move(name)) {}
SceneObject::~SceneObject() = default;

SceneObject* SceneObject::root() {
    SceneObject* o = this;
    while (o->parent_) o = o->parent_;
    return o;
}

// The component is linked and stored before Awake, so Awake can already find it and its siblings
// through the object. On an inactive object Awake is put off until UpdateActiveInHierarchy turns
// the object on.
void SceneObject::Attach(std::unique_ptr<Component> c) {
    Component* raw = c.get();
    raw->object_ = this;
    components_.push_back(std::move(c));
    if (activeInHierarchy_ && !destroying_) {
        raw->awoken_ = true;
        raw->Awake();
        // Read after Awake, which may have disabled the component or asked for its destruction.
        if (raw->enabled_ && !raw->destroying_) scene_->ActivateComponent(raw);
    }
}

// ---- activation ----

void SceneObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::UpdateActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && activeSelf_;
    // The children's state depends on this one, so no change here means none below. An object
    // switched off itself therefore stays off, with its subtree, when its parent is turned on.
    if (now == activeInHierarchy_) return;
    activeInHierarchy_ = now;
    // Callbacks may change the component list or the hierarchy; walk copies (on the stack for
    // the usual handful of components).
    constexpr size_t kInline = 8;
    Component* inlineComps[kInline];
    std::vector<Component*> heapComps;
    const size_t count = components_.size();
    Component** comps = inlineComps;
    if (count > kInline) {
        heapComps.resize(count);
        comps = heapComps.data();
    }
    for (size_t i = 0; i < count; ++i) comps[i] = components_[i].get();
    for (size_t i = 0; i < count; ++i) {
        Component* c = comps[i];
        // An earlier callback in this loop may have marked this component for destruction.
        if (c->destroying_ || c->object_ != this) continue;
        if (now) {
            if (!c->awoken_) {
                c->awoken_ = true;
                c->Awake();
            }
            // The member is read again instead of `now`, because Awake may have switched the
            // object off.
            if (c->enabled_ && activeInHierarchy_) scene_->ActivateComponent(c);
        } else {
            scene_->DeactivateComponent(c);
            // Runs for disabled components too, since disabling alone leaves their routines
            // running.
            scene_->scheduler().StopAll(c);
        }
    }
    // Callbacks may also re-parent children, hence the copy and the parent check. Children get the
    // current member value, so a change made by a callback above is respected.
    std::vector<SceneObject*> kids = children_;
    for (SceneObject* ch : kids)
        if (ch->parent_ == this) ch->UpdateActiveInHierarchy(activeInHierarchy_);
}

// ---- hierarchy ----

SceneObject* SceneObject::GetChild(int index) const {
    if (index < 0 || index >= static_cast<int>(children_.size())) {
        Log::Error("Child index " + std::to_string(index) + " out of range on " + name_.str());
        return nullptr;
    }
    return children_[static_cast<size_t>(index)];
}

int SceneObject::GetSiblingIndex() const {
    const auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void SceneObject::SetSiblingIndex(int index) {
    auto& list = parent_ ? parent_->children_ : scene_->roots_;
    auto it = std::find(list.begin(), list.end(), this);
    if (it == list.end()) return;
    list.erase(it);
    // The index counts places in the list without this object. Moving A to 2 in A, B, C leaves B,
    // C and then gives B, C, A; SetAsLastSibling passes 3, which is clamped to 2.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void SceneObject::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(parent_ ? parent_->children_.size() : scene_->roots_.size())); }

bool SceneObject::IsChildOf(const SceneObject* ancestor) const {
    for (const SceneObject* o = this; o; o = o->parent_)
        if (o == ancestor) return true;
    return false;
}

// Takes one path part per level and follows the first child in sibling order with that name,
// without trying later namesakes if the rest of the path fails. Inactive children are found as
// well.
SceneObject* SceneObject::Find(const std::string& path) const {
    const SceneObject* cur = this;
    size_t start = 0;
    while (cur && start <= path.size()) {
        size_t slash = path.find('/', start);
        std::string part = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        SceneObject* next = nullptr;
        for (SceneObject* ch : cur->children_)
            if (ch->name_.str() == part && !ch->destroying_) {
                next = ch;
                break;
            }
        cur = next;
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return const_cast<SceneObject*>(cur == this ? nullptr : cur);
}

void SceneObject::RemoveChildNow(SceneObject* child) {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it != children_.end()) children_.erase(it);
}

void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // A cycle would make every walk up the parents endless. IsChildOf is true for the object
    // itself, so this also refuses self-parenting.
    if (newParent && newParent->IsChildOf(this)) {
        Log::Error("Cannot parent " + name_.str() + " under its own descendant");
        return;
    }
    // The world pose has to be read before the links change, as it is derived from the old parent.
    Vec3 wp{}, ws{};
    Quat wr{};
    if (worldPositionStays) {
        wp = position();
        wr = rotation();
        ws = lossyScale();
    }
    if (parent_)
        parent_->RemoveChildNow(this);
    else
        scene_->RemoveRoot(this);
    parent_ = newParent;
    if (parent_)
        parent_->children_.push_back(this);
    else
        scene_->AddRoot(this);
    if (worldPositionStays) {
        if (parent_) {
            const Quat pr = parent_->rotation();
            const Vec3 ps = parent_->lossyScale();
            localPosition_ = Vec3(glm::inverse(parent_->localToWorldMatrix()) * Vec4(wp, 1.0f));
            localRotation_ = glm::normalize(glm::inverse(pr) * wr);
            // Scale is divided per axis: world 6 under a parent of 2 is stored as 3. A zero parent
            // axis stores 0 instead of dividing by zero.
            localScale_ = Vec3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0);
        } else {
            localPosition_ = wp;
            localRotation_ = wr;
            localScale_ = ws;
        }
    }
    // Needed even when the local pose is unchanged: the new parent's stamps may be older than the
    // cached matrix, which would then pass as current.
    TouchPose();
    MovedOnParent();
    // Comes last, so that activation callbacks see the final parent and pose.
    UpdateActiveInHierarchy(parent_ ? parent_->activeInHierarchy_ : true);
}

void SceneObject::DetachChildren() {
    // SetParent removes each child from children_, so the loop needs a copy.
    std::vector<SceneObject*> kids = children_;
    for (SceneObject* ch : kids) ch->SetParent(nullptr, true);
}

// ---- transform ----

void (*SceneObject::onMovedOnParent)(SceneObject*) = nullptr;
void (*SceneObject::onLeavesParentDraw)(SceneObject*) = nullptr;

void SceneObject::ResumePausedUpdates() {
    hasPausedUpdates_ = false;
    for (const auto& c : components_) c->ResumeUpdate();
}

void SceneObject::SetLocalPosition(const Vec3& p) {
    localPosition_ = p;
    TouchPose();
    MovedOnParent();
}
void SceneObject::SetLocalRotation(const Quat& q) {
    localRotation_ = q;
    TouchPose();
    MovedOnParent();
}
void SceneObject::SetLocalScale(const Vec3& s) {
    localScale_ = s;
    TouchPose();
    MovedOnParent();
}
void SceneObject::SetLocalPositionAndRotation(const Vec3& p, const Quat& q) {
    localPosition_ = p;
    localRotation_ = q;
    TouchPose();
    MovedOnParent();
}

// Returns a reference to the cache, which a later read after a move overwrites; copy it to keep an
// old pose.
const Mat4& SceneObject::localToWorldMatrix() const {
    if (!parent_) {
        if (worldStamp_ != poseStamp_) {
            world_ = math::TRS(localPosition_, localRotation_, localScale_);
            worldStamp_ = poseStamp_;
        }
        return world_;
    }
    // The parent's matrix first: then its worldStamp_ is the newest stamp above this object.
    const Mat4& parentWorld = parent_->localToWorldMatrix();
    // With an own stamp of 5 and a parent at 7 the cache is marked 7; when the parent moves and
    // gets 12, the mismatch forces a rebuild.
    const uint64_t stamp = std::max(poseStamp_, parent_->worldStamp_);
    if (worldStamp_ != stamp) {
        world_ = parentWorld * math::TRS(localPosition_, localRotation_, localScale_);
        worldStamp_ = stamp;
    }
    return world_;
}

Mat4 SceneObject::worldToLocalMatrix() const { return glm::inverse(localToWorldMatrix()); }

// The last column of the world matrix, without working out this object's own matrix.
Vec3 SceneObject::position() const {
    return parent_ ? Vec3(parent_->localToWorldMatrix() * Vec4(localPosition_, 1.0f)) : localPosition_;
}

// Multiplies the rotations up the chain instead of taking the matrix apart, so scale has no
// influence.
Quat SceneObject::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}

Vec3 SceneObject::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

void SceneObject::SetPosition(const Vec3& p) {
    localPosition_ = parent_ ? Vec3(glm::inverse(parent_->localToWorldMatrix()) * Vec4(p, 1.0f)) : p;
    TouchPose();
    MovedOnParent();
}

void SceneObject::SetRotation(const Quat& q) {
    localRotation_ = parent_ ? glm::normalize(glm::inverse(parent_->rotation()) * q) : q;
    TouchPose();
    MovedOnParent();
}

void SceneObject::SetPositionAndRotation(const Vec3& p, const Quat& q) {
    if (parent_) {
        localPosition_ = Vec3(glm::inverse(parent_->localToWorldMatrix()) * Vec4(p, 1.0f));
        localRotation_ = glm::normalize(glm::inverse(parent_->rotation()) * q);
    } else {
        localPosition_ = p;
        localRotation_ = q;
    }
    TouchPose();
    MovedOnParent();
}

Vec3 SceneObject::TransformPoint(const Vec3& p) const { return Vec3(localToWorldMatrix() * Vec4(p, 1.0f)); }
Vec3 SceneObject::InverseTransformPoint(const Vec3& p) const { return Vec3(worldToLocalMatrix() * Vec4(p, 1.0f)); }
// Directions are only rotated, so they keep their length, whereas points also take scale and
// translation.
Vec3 SceneObject::TransformDirection(const Vec3& d) const { return rotation() * d; }
Vec3 SceneObject::InverseTransformDirection(const Vec3& d) const { return glm::inverse(rotation()) * d; }

void SceneObject::Translate(const Vec3& delta, bool worldSpace) {
    SetPosition(position() + (worldSpace ? delta : TransformDirection(delta)));
}

void SceneObject::Rotate(const Vec3& e, bool worldSpace) {
    const Quat q = math::Euler(e);
    // Multiplying on the left turns about world axes, on the right about the object's own.
    if (worldSpace)
        SetRotation(q * rotation());
    else
        SetLocalRotation(glm::normalize(localRotation_ * q));
}

void SceneObject::RotateAround(const Vec3& point, const Vec3& axis, float degrees) {
    const Quat q = math::AngleAxis(degrees, axis);
    // The offset from the point is turned and added back: position (3,0,0) around (1,0,0) by 180
    // degrees about y gives (-1,0,0).
    SetPositionAndRotation(point + q * (position() - point), q * rotation());
}

void SceneObject::LookAt(const Vec3& target, const Vec3& worldUp) {
    const Vec3 dir = target - position();
    // Closer than a millionth of a unit there is no usable direction, so the rotation stays.
    if (glm::dot(dir, dir) < 1e-12f) return;
    SetRotation(math::LookRotation(dir, worldUp));
}

}  // namespace vantor
