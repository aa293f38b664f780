// Base of scene objects and components: a lifetime anchor that Ref<T> handles observe.
#pragma once

#include <memory>

namespace vantor {

struct ObjectAnchor {
    bool alive = true;
};

// The anchor is made when the first handle to the object is, so objects nobody holds a handle to
// (most of a design's cubes and their components) cost no allocation for it.
class Object {
public:
    Object() = default;
    Object(const Object&) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() {
        if (anchor_) anchor_->alive = false;
    }

    const std::shared_ptr<ObjectAnchor>& Anchor() const {
        if (!anchor_) anchor_ = std::make_shared<ObjectAnchor>();
        return anchor_;
    }

private:
    mutable std::shared_ptr<ObjectAnchor> anchor_;
};

// A handle that reads as null once its object has been destroyed (at the end of the frame).
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : ptr_(p) {
        if (p) anchor_ = p->Anchor();
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

    T* Get() const { return anchor_ && anchor_->alive ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }

private:
    std::shared_ptr<ObjectAnchor> anchor_;
    T* ptr_ = nullptr;
};

}  // namespace vantor
