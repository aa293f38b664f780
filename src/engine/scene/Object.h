// Base of scene objects and components: a lifetime anchor that Ref<T> handles observe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "engine/scene/ObjectPool.h"

namespace vantor {

// Shared by an object and the handles to it: the object marks it dead when it goes, and the
// last of them to let go frees it. Objects and handles live on the game thread.
struct ObjectAnchor {
    bool alive = true;
    uint32_t holds = 0;

    static void Hold(ObjectAnchor* a) {
        if (a) ++a->holds;
    }
    static void Drop(ObjectAnchor* a) {
        if (a) a->Release();
    }
    void Release();  // frees the anchor with its last hold
};

// The anchor is made when the first handle to the object is, so objects nobody holds a handle to
// (most of a design's cubes and their components) cost no allocation for it. Scene objects and
// components live in the object pool (ObjectPool.h).
class Object {
public:
    static void* operator new(std::size_t bytes) { return objectpool::Allocate(bytes); }
    static void operator delete(void* p, std::size_t bytes) noexcept { objectpool::Free(p, bytes); }

    Object() = default;
    Object(const Object&) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() {
        if (anchor_) {
            anchor_->alive = false;
            ObjectAnchor::Drop(anchor_);
        }
    }

    ObjectAnchor* Anchor() const {
        if (!anchor_) {
            anchor_ = new ObjectAnchor();
            anchor_->holds = 1;
        }
        return anchor_;
    }

private:
    mutable ObjectAnchor* anchor_ = nullptr;
};

// A handle that reads as null once its object has been destroyed (at the end of the frame).
// T may also be an interface that a component implements: Ref<LevelSound> made from a SoundCS*
// watches the component and hands out its LevelSound side.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : Ref(p, p) {}
    template <class U, class = std::enable_if_t<std::conjunction_v<std::negation<std::is_same<U, T>>,
                                                                  std::is_convertible<U*, T*>, std::is_base_of<Object, U>>>>
    Ref(U* p) : Ref(p, p) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}
    Ref(const Ref& o) : anchor_(o.anchor_), ptr_(o.ptr_) { ObjectAnchor::Hold(anchor_); }
    Ref(Ref&& o) noexcept : anchor_(std::exchange(o.anchor_, nullptr)), ptr_(std::exchange(o.ptr_, nullptr)) {}
    Ref& operator=(Ref o) noexcept {
        std::swap(anchor_, o.anchor_);
        std::swap(ptr_, o.ptr_);
        return *this;
    }
    ~Ref() { ObjectAnchor::Drop(anchor_); }

    T* Get() const { return anchor_ && anchor_->alive ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

private:
    Ref(const Object* owner, T* p) : ptr_(p) {
        if (owner) {
            anchor_ = owner->Anchor();
            ObjectAnchor::Hold(anchor_);
        }
    }

    ObjectAnchor* anchor_ = nullptr;
    T* ptr_ = nullptr;
};

}  // namespace vantor
