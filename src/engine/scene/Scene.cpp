/*
 * Owns the scene's objects in one dense table and drives their components through start, update
 * and destruction. Objects are created empty or cloned from a template, linked to a parent or the
 * roots, then activated, which puts components on the per-frame lists and queues their Start.
 * Destroy only marks and queues; FlushDestroyed does the teardown and afterwards compacts the
 * lists. List entries are nulled rather than erased in between, so callbacks may disable
 * components while a phase is looping.
 */
#include "engine/scene/Scene.h"

#include <algorithm>

#include "core/Log.h"
#include "engine/time/Scheduler.h"

namespace vantor {

Scene::Scene(Scheduler& scheduler) : scheduler_(scheduler) {}

// Going through Clear gives components their OnDisable and OnDestroy, and the scheduler must still
// exist then because DestroyNow calls it.
Scene::~Scene() { Clear(); }

SceneObject* Scene::NewObject(SharedName name) {
    auto obj = std::unique_ptr<SceneObject>(new SceneObject(this, std::move(name)));
    SceneObject* raw = obj.get();
    // The slot is the object's index in the table, which lets DestroyNow remove it without a
    // search. The caller still has to link the object to a parent or the roots.
    raw->slot_ = objects_.size();
    objects_.push_back(std::move(obj));
    return raw;
}

SceneObject* Scene::CreateObject(const std::string& name, SceneObject* parent) {
    SceneObject* o = NewObject(SharedName(name));
    if (parent) {
        o->parent_ = parent;
        parent->children_.push_back(o);
        // The flag is copied directly, so an object made under an inactive parent starts out
        // inactive.
        o->activeInHierarchy_ = parent->activeInHierarchy_;
    } else {
        AddRoot(o);
    }
    return o;
}

void Scene::RemoveRoot(SceneObject* o) {
    auto it = std::find(roots_.begin(), roots_.end(), o);
    if (it != roots_.end()) roots_.erase(it);
}

// Copies depth first, so parents come before their children in the created list. The top copy is
// returned without a parent; Link sets that.
SceneObject* Scene::CloneTree(const SceneObject* src, CloneMap& map, std::vector<SceneObject*>& created) {
    SceneObject* o = NewObject(src->name_);
    o->tag_ = src->tag_;
    o->layer_ = src->layer_;
    o->activeSelf_ = src->activeSelf_;
    o->activeInHierarchy_ = false;  // activated once the whole copy exists
    o->localPosition_ = src->localPosition_;
    o->localRotation_ = src->localRotation_;
    o->localScale_ = src->localScale_;
    map.objects_.emplace_back(src, o);
    created.push_back(o);
    // One allocation per list rather than a few growth steps: Instantiate runs once per design cube.
    o->components_.reserve(src->components_.size());
    const size_t needed = map.components_.size() + src->components_.size();
    // Growth at least doubles, because reserving the exact need could reallocate for each object
    // of a large tree: with capacity 8 and 9 needed, it reserves 16.
    if (needed > map.components_.capacity()) map.components_.reserve(std::max(needed, 2 * map.components_.capacity()));
    for (const auto& c : src->components_) {
        if (c->destroying_) continue;
        std::unique_ptr<Component> copy = c->Clone();
        // The component's copy constructor leaves the object null, so it is set here.
        copy->object_ = o;
        map.components_.emplace_back(c.get(), copy.get());
        o->components_.push_back(std::move(copy));
    }
    for (const SceneObject* ch : src->children_) {
        if (ch->destroying_) continue;
        SceneObject* chCopy = CloneTree(ch, map, created);
        chCopy->parent_ = o;
        o->children_.push_back(chCopy);
    }
    return o;
}

// Work buffers form a stack rather than a single one because callbacks run by Activate may call
// Instantiate again while the outer copy still uses its buffers.
std::unique_ptr<Scene::CloneWork> Scene::TakeCloneWork() {
    if (spareCloneWork_.empty()) return std::make_unique<CloneWork>();
    std::unique_ptr<CloneWork> w = std::move(spareCloneWork_.back());
    spareCloneWork_.pop_back();
    return w;
}

void Scene::ReturnCloneWork(std::unique_ptr<CloneWork> w) {
    // Big copies give their storage back rather than keep it for the next cube.
    constexpr size_t kKept = 64;
    // Capacity is tested rather than size, as that is the memory that would be kept. Above 64
    // objects or 256 component pairs, the buffers are freed on return.
    if (w->created.capacity() > kKept || w->map.objects_.capacity() > kKept || w->map.components_.capacity() > 4 * kKept)
        return;
    w->created.clear();
    w->map.objects_.clear();
    w->map.components_.clear();
    spareCloneWork_.push_back(std::move(w));
}

SceneObject* Scene::Instantiate(const SceneObject* original, SceneObject* parent, bool worldPositionStays) {
    if (!original) {
        Log::Error("Instantiate: no template");
        return nullptr;
    }
    const Vec3 wp = original->position();
    const Quat wr = original->rotation();
    const Vec3 ws = original->lossyScale();
    std::unique_ptr<CloneWork> work = TakeCloneWork();
    CloneMap& map = work->map;
    SceneObject* copy = CloneTree(original, map, work->created);
    map.Sort();
    copy->name_ = CloneName(original->name_);
    Link(copy, parent);
    // Otherwise the copy keeps the template's local pose and scale, now relative to the new
    // parent.
    if (worldPositionStays) {
        copy->SetPositionAndRotation(wp, wr);
        const Vec3 ps = parent ? parent->lossyScale() : Vec3(1);
        // Divides out the parent's scale per axis: a world scale of 6 under a parent scale of 2
        // gives a local 3. A zero parent axis gives 0 instead of a division by zero.
        copy->SetLocalScale(Vec3(ps.x != 0 ? ws.x / ps.x : 0, ps.y != 0 ? ws.y / ps.y : 0, ps.z != 0 ? ws.z / ps.z : 0));
    }
    // Runs last, so that Awake and OnEnable see the final name, parent and pose.
    Activate(copy, map, work->created);
    ReturnCloneWork(std::move(work));
    return copy;
}

SceneObject* Scene::Instantiate(const SceneObject* original, const Vec3& position, const Quat& rotation,
                                SceneObject* parent) {
    if (!original) {
        Log::Error("Instantiate: no template");
        return nullptr;
    }
    std::unique_ptr<CloneWork> work = TakeCloneWork();
    CloneMap& map = work->map;
    SceneObject* copy = CloneTree(original, map, work->created);
    map.Sort();
    copy->name_ = CloneName(original->name_);
    Link(copy, parent);
    // Only position and rotation are replaced; the local scale stays the template's.
    copy->SetPositionAndRotation(position, rotation);
    Activate(copy, map, work->created);
    ReturnCloneWork(std::move(work));
    return copy;
}

// Remembers the last name made, so a run of copies of one template builds the string once. "Cube"
// becomes "Cube(Clone)", and a copy of that copy gets the suffix twice.
const SharedName& Scene::CloneName(const SharedName& original) {
    if (!cloneOf_.SameAs(original)) {
        cloneOf_ = original;
        cloneName_ = SharedName(original.str() + "(Clone)");
    }
    return cloneName_;
}

// Leaves the active flag alone; Activate settles it from the parent once the copy is linked.
void Scene::Link(SceneObject* copy, SceneObject* parent) {
    copy->parent_ = parent;
    if (parent)
        parent->children_.push_back(copy);
    else
        AddRoot(copy);
}

void Scene::Activate(SceneObject* copy, const CloneMap& map, const std::vector<SceneObject*>& created) {
    // Every component of the copy has its references redirected before the first Awake runs, since
    // Awake may use them.
    for (SceneObject* o : created)
        for (auto& c : o->components_) c->OnCloned(map);
    // A fresh subtree: Awake and OnEnable of every component, parents first.
    copy->UpdateActiveInHierarchy(copy->parent_ ? copy->parent_->activeInHierarchy_ : true);
}

// ---- component registration ----

void Scene::ActivateComponent(Component* c) {
    // Safe to repeat: enabledCalled_ keeps OnEnable and OnDisable strictly alternating.
    if (c->enabledCalled_ || c->destroying_) return;
    c->enabledCalled_ = true;
    // Being listed is not enough to be called: the phase loops also wait for started_.
    Register(c);
    // Start is queued once in a component's life unless RunStarts finds it inactive, in which case
    // the next activation queues it again.
    if (!c->started_ && !c->startQueued_) {
        c->startQueued_ = true;
        pendingStart_.push_back(c);
    }
    // Called last, with all flags set, so a SetEnabled(false) inside OnEnable is undone properly
    // and gets its OnDisable.
    c->OnEnable();
}

void Scene::DeactivateComponent(Component* c) {
    if (!c->enabledCalled_) return;
    // Cleared before the callback, so a nested deactivation from OnDisable returns at once.
    c->enabledCalled_ = false;
    Unregister(c);
    c->OnDisable();
}

void Scene::Register(Component* c) {
    // An index other than kNoIndex means the component is already listed, so registering twice
    // adds nothing. ResumeUpdate relies on this to restore only the Update entry.
    if ((c->hooks_ & Component::kUpdate) && !c->updatePaused_ && c->updateIndex_ == Component::kNoIndex) {
        c->updateIndex_ = static_cast<uint32_t>(updates_.size());
        updates_.push_back(c);
    }
    if ((c->hooks_ & Component::kLateUpdate) && c->lateIndex_ == Component::kNoIndex) {
        c->lateIndex_ = static_cast<uint32_t>(lates_.size());
        lates_.push_back(c);
    }
    if ((c->hooks_ & Component::kFixedUpdate) && c->fixedIndex_ == Component::kNoIndex) {
        c->fixedIndex_ = static_cast<uint32_t>(fixeds_.size());
        fixeds_.push_back(c);
    }
}

void Scene::Unregister(Component* c) {
    // Nulling keeps the positions of the other entries, and with them their stored indices, valid
    // during a loop.
    if (c->updateIndex_ != Component::kNoIndex) updates_[std::exchange(c->updateIndex_, Component::kNoIndex)] = nullptr;
    if (c->lateIndex_ != Component::kNoIndex) lates_[std::exchange(c->lateIndex_, Component::kNoIndex)] = nullptr;
    if (c->fixedIndex_ != Component::kNoIndex) fixeds_[std::exchange(c->fixedIndex_, Component::kNoIndex)] = nullptr;
    listsHaveHoles_ = true;
}

// Closes holes while keeping call order and rewrites each moved component's index: [A, null, B]
// becomes [A, B], and B's index goes from 2 to 1.
void Scene::CompactList(std::vector<Component*>& list, uint32_t Component::*index) {
    size_t w = 0;
    for (size_t r = 0; r < list.size(); ++r) {
        if (!list[r]) continue;
        list[w] = list[r];
        list[w]->*index = static_cast<uint32_t>(w);
        ++w;
    }
    list.resize(w);
}

// ---- frame phases ----

void Scene::RunStarts() {
    if (pendingStart_.empty()) return;
    std::vector<Component*> batch;
    // Swapping the queue out lets Start callbacks enable further components; those wait for the
    // next call instead of growing the list being walked.
    batch.swap(pendingStart_);
    for (size_t i = 0; i < batch.size(); ++i) {
        Component* c = batch[i];
        if (!c) continue;
        // Cleared before the checks, so that a component skipped as inactive can be queued again.
        c->startQueued_ = false;
        if (c->destroying_ || c->started_) continue;
        if (!c->isActiveAndEnabled()) continue;  // queued again when it is enabled
        c->started_ = true;
        c->Start();
    }
}

void Scene::RunFixedUpdate() {
    // The count is fixed up front, so components registered by a callback wait for the next pass.
    // Indexing, unlike iterators, survives the list reallocating.
    const size_t n = fixeds_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = fixeds_[i]; c && c->started_) c->FixedUpdate();
}

void Scene::RunUpdate() {
    // A component that pauses and resumes within its own Update gets a new slot beyond this count,
    // so it is not called twice in one pass.
    const size_t n = updates_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = updates_[i]; c && c->started_) c->Update();
}

void Scene::RunLateUpdate() {
    const size_t n = lates_.size();
    for (size_t i = 0; i < n; ++i)
        if (Component* c = lates_[i]; c && c->started_) c->LateUpdate();
}

// ---- destruction ----

void Scene::Destroy(SceneObject* obj, float delay) {
    if (!obj || obj->destroying_) return;
    if (delay > 0) {
        // The object is not marked yet and lives on normally. The handle reads null if something
        // else destroys it first.
        delayedDestroys_.push_back({Ref<SceneObject>(obj), Time::time() + delay});
        return;
    }
    // Only this object is marked now; its descendants are marked in DestroyNow.
    obj->destroying_ = true;
    destroyQueue_.push_back(obj);
}

void Scene::Destroy(Component* c) {
    if (!c || c->destroying_) return;
    // From here isActiveAndEnabled is false, but the memory stays valid until DestroyNow.
    c->destroying_ = true;
    componentDestroyQueue_.push_back(c);
}

void Scene::MarkDestroying(SceneObject* o) {
    o->destroying_ = true;
    for (SceneObject* ch : o->children_) MarkDestroying(ch);
}

void Scene::DropPendingStart(Component* c) {
    if (!c->startQueued_) return;
    c->startQueued_ = false;
    // Leaves a null instead of shifting the queue; RunStarts skips it and FlushDestroyed removes
    // it.
    std::replace(pendingStart_.begin(), pendingStart_.end(), c, static_cast<Component*>(nullptr));
    listsHaveHoles_ = true;
}

// Works in stages: single components first, then callbacks for all doomed objects, then unlinking,
// then freeing. Callbacks of one doomed object can therefore still reach the others.
void Scene::DestroyNow(std::vector<SceneObject*>& objects, std::vector<Component*>& components) {
    // Components removed on their own. One added after this frame's starts still waits for its
    // Start: it leaves the queue before it is freed.
    for (Component* c : components) {
        SceneObject* o = c->object_;
        if (!o || o->destroying_) continue;  // goes with its object
        DropPendingStart(c);
        // Takes the component off the per-frame lists, which hold plain pointers, before it is
        // freed.
        DeactivateComponent(c);
        scheduler_.DropOwner(c);
        // A component that never had Awake gets no OnDestroy either.
        if (c->awoken_) c->OnDestroy();
        auto& list = o->components_;
        auto it = std::find_if(list.begin(), list.end(), [c](const auto& p) { return p.get() == c; });
        if (it != list.end()) list.erase(it);
    }
    if (objects.empty()) return;

    // Whole subtrees: every descendant goes with its ancestor.
    for (SceneObject* o : objects) MarkDestroying(o);
    std::vector<SceneObject*> doomed;
    for (SceneObject* o : objects) {
        // Only the topmost doomed object of each subtree walks it.
        if (o->parent_ && o->parent_->destroying_) continue;
        // If both A and its child B were queued, only A is walked, so B enters the doomed list
        // once and is freed once. The explicit stack puts each parent ahead of its children.
        std::vector<SceneObject*> stack{o};
        while (!stack.empty()) {
            SceneObject* cur = stack.back();
            stack.pop_back();
            doomed.push_back(cur);
            for (SceneObject* ch : cur->children_) stack.push_back(ch);
        }
    }
    for (SceneObject* o : doomed)
        for (auto& c : o->components_) {
            c->destroying_ = true;
            DropPendingStart(c.get());
            DeactivateComponent(c.get());
            scheduler_.DropOwner(c.get());
            if (c->awoken_) c->OnDestroy();
        }
    // Detach the subtree tops from their parents, one pass per parent.
    std::vector<SceneObject*> parents;
    bool rootsTouched = false;
    for (SceneObject* o : objects) {
        if (o->parent_ && o->parent_->destroying_) continue;
        if (o->parent_) {
            // Siblings usually come together (a design's cubes): one entry for the run.
            if (parents.empty() || parents.back() != o->parent_) parents.push_back(o->parent_);
        } else
            rootsTouched = true;
    }
    // The check above only merges neighbours: P, Q, P is still three entries. Sorting brings equal
    // ones together so that unique can drop them.
    std::sort(parents.begin(), parents.end());
    parents.erase(std::unique(parents.begin(), parents.end()), parents.end());
    for (SceneObject* p : parents)
        std::erase_if(p->children_, [](SceneObject* ch) { return ch->destroying_; });
    if (rootsTouched) std::erase_if(roots_, [](SceneObject* r) { return r->destroying_; });
    // Free them; the object table stays dense by moving its last entry into each hole.
    for (SceneObject* o : doomed) {
        // With [A, B, C, D], freeing B moves D into slot 1 and updates D's slot. The move
        // assignment deletes B; when the doomed object is itself last, pop_back does.
        const size_t slot = o->slot_;
        if (slot != objects_.size() - 1) {
            objects_[slot] = std::move(objects_.back());
            objects_[slot]->slot_ = slot;
        }
        objects_.pop_back();
    }
}

void Scene::FlushDestroyed() {
    if (!delayedDestroys_.empty()) {
        const double now = Time::time();
        for (auto& d : delayedDestroys_)
            if (SceneObject* o = d.obj.Get(); o && d.due <= now) {
                // Joins the ordinary queue handled below. Clearing the handle lets the erase drop
                // this entry together with those whose object is already gone.
                Destroy(o);
                d.obj = nullptr;
            }
        std::erase_if(delayedDestroys_, [](const Delayed& d) { return !d.obj; });
    }
    // OnDestroy may destroy more; keep going until nothing is queued.
    while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
        // The queues are emptied into locals because callbacks in DestroyNow may push to them.
        std::vector<SceneObject*> objs;
        std::vector<Component*> comps;
        objs.swap(destroyQueue_);
        comps.swap(componentDestroyQueue_);
        DestroyNow(objs, comps);
    }
    if (listsHaveHoles_) {
        CompactList(updates_, &Component::updateIndex_);
        CompactList(lates_, &Component::lateIndex_);
        CompactList(fixeds_, &Component::fixedIndex_);
        std::erase(pendingStart_, nullptr);
        listsHaveHoles_ = false;
    }
}

// Finishes the teardown before returning, and the flush also carries out whatever else was queued.
void Scene::DestroyImmediate(SceneObject* obj) {
    if (!obj) return;
    std::vector<SceneObject*> objs{obj};
    std::vector<Component*> none;
    obj->destroying_ = true;
    DestroyNow(objs, none);
    listsHaveHoles_ = true;
    FlushDestroyed();
}

void Scene::Clear() {
    // Destroy without a delay only queues, so the root list does not change under this loop.
    for (SceneObject* r : roots_)
        if (!r->destroying_) Destroy(r);
    FlushDestroyed();
    // Anything left (objects created by OnDestroy callbacks) goes without callbacks.
    roots_.clear();
    objects_.clear();
    updates_.clear();
    lates_.clear();
    fixeds_.clear();
    pendingStart_.clear();
}

// The first path part is matched against active roots and the rest is left to the root's own Find:
// "A/B/C" looks for root "A", then "B/C" below it. If that fails, the next root of the same name
// is tried.
SceneObject* Scene::Find(const std::string& path) const {
    const size_t slash = path.find('/');
    const std::string first = path.substr(0, slash);
    for (SceneObject* r : roots_) {
        if (r->name_.str() != first || !r->activeInHierarchy_ || r->destroying_) continue;
        if (slash == std::string::npos) return r;
        if (SceneObject* f = r->Find(path.substr(slash + 1))) return f;
    }
    return nullptr;
}

SceneObject* Scene::FindWithTag(const std::string& tag) const {
    // Searches in table order, which DestroyNow changes when it fills holes, so which of several
    // objects with the tag is returned can vary.
    for (const auto& o : objects_)
        if (o->tag_.str() == tag && o->activeInHierarchy_ && !o->destroying_) return o.get();
    return nullptr;
}

}  // namespace vantor
