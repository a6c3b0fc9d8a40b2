#pragma once
// Weak handles: the only way to keep a scene object, a component or a template across frames.
//
// A Ref<T> reads as absent (get() == nullptr, false in a condition) once its target is destroyed.
// T may be a class or a contract (an abstract interface); the target must be a Trackable.
// Dereferencing an absent Ref throws MissingReferenceError instead of touching freed memory.

#include "engine/Trackable.h"

#include <stdexcept>
#include <string>
#include <unordered_map>

namespace engine {

class MissingReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Maps template objects to their clones while a template is cloned.
using RemapTable = std::unordered_map<const Trackable*, Trackable*>;

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT(google-explicit-constructor)
    Ref(T* p) { reset(p); } // NOLINT(google-explicit-constructor)
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) {
        reset(other.get());
    } // NOLINT(google-explicit-constructor)

    void reset(T* p = nullptr) {
        ptr_ = p;
        tracked_ = trackableOf(p);
        if (p != nullptr && tracked_ == nullptr)
            throw std::logic_error("Ref target does not take part in lifetime tracking");
        token_ = tracked_ ? tracked_->lifeToken() : std::weak_ptr<LifeToken>{};
    }

    [[nodiscard]] T* get() const {
        if (token_.expired()) return nullptr; // the token decides; the pointer may dangle by now
        return ptr_;
    }
    [[nodiscard]] bool alive() const { return get() != nullptr; }
    explicit operator bool() const { return alive(); }

    T* operator->() const { return &operator*(); }
    T& operator*() const {
        T* p = get();
        if (p == nullptr)
            throw MissingReferenceError("the referenced object has been destroyed or was never set");
        return *p;
    }

    /// Identity comparison: two handles are equal when they were made from the same object.
    friend bool operator==(const Ref& a, const Ref& b) { return a.tracked_ == b.tracked_; }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

    /// Points a handle into a template at the same object of the clone (see RemapTable).
    void remap(const RemapTable& table) {
        if (tracked_ == nullptr) return;
        auto it = table.find(tracked_);
        if (it == table.end()) return;
        reset(dynamic_cast<T*>(it->second));
    }

    /// The raw pointer even when expired; only for identity checks, never dereference it.
    [[nodiscard]] const void* identity() const { return tracked_; }

private:
    T* ptr_ = nullptr;
    const Trackable* tracked_ = nullptr;
    std::weak_ptr<LifeToken> token_;
};

} // namespace engine
