#pragma once
// Lifetime tokens behind every weak handle and callback receiver.
//
// A Trackable owns a token; handles keep a weak reference to it. When the Trackable is destroyed
// the token goes with it and every handle reads as absent. Copying a Trackable gives the copy a
// fresh token: a clone is a different object to the handles.

#include <memory>

namespace engine {

struct LifeToken {};

class Trackable {
public:
    Trackable() : token_(std::make_shared<LifeToken>()) {}
    Trackable(const Trackable&) : Trackable() {}
    Trackable& operator=(const Trackable&) { return *this; }
    virtual ~Trackable() = default;

    [[nodiscard]] std::weak_ptr<LifeToken> lifeToken() const { return token_; }

private:
    std::shared_ptr<LifeToken> token_;
};

/// The Trackable behind a pointer to any polymorphic type (a contract or a class), or nullptr when
/// the object does not take part in lifetime tracking.
template <class T>
const Trackable* trackableOf(const T* p) {
    if (p == nullptr) return nullptr;
    if constexpr (std::is_base_of_v<Trackable, T>) {
        return static_cast<const Trackable*>(p);
    } else if constexpr (std::is_polymorphic_v<T>) {
        return dynamic_cast<const Trackable*>(p);
    } else {
        return nullptr;
    }
}

} // namespace engine
