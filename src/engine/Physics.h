#pragma once
// Fixed-step physics: bodies that move by their velocity and trigger volumes.
//
// A contact is reported when two colliders overlap, at least one of them is a trigger and at least
// one of them belongs to a body (a Rigidbody on its object or an ancestor). Colliders of the same
// body never report each other. Contacts are found during the step, buffered, and delivered after
// it (enter, then stay, then exit), to the components of the collider's object and, when the body
// sits on another object, to those of the body's object too. A contact whose collider is disabled,
// deactivated or destroyed ends silently (no exit).
//
// The broad phase sorts collider bounds by their lowest z (the road axis) and sweeps.

#include "engine/GameObject.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace engine {

class Rigidbody;

struct Bounds {
    glm::vec3 min{0};
    glm::vec3 max{0};
    [[nodiscard]] bool intersects(const Bounds& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y && min.z <= o.max.z &&
               max.z >= o.min.z;
    }
    [[nodiscard]] glm::vec3 center() const { return (min + max) * 0.5f; }
    [[nodiscard]] glm::vec3 size() const { return max - min; }
};

class Rigidbody : public Component {
public:
    glm::vec3 velocity{0};
    bool isKinematic = false;
    void describe(FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;
};

class Collider : public Component {
public:
    bool isTrigger = false;
    glm::vec3 center{0};

    /// World-space bounds of this collider now.
    [[nodiscard]] virtual Bounds worldBounds() const = 0;
    /// The body this collider moves with: a Rigidbody on its object or the nearest ancestor.
    [[nodiscard]] Rigidbody* attachedRigidbody() const;

    void describe(FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;

private:
    friend class Physics;
    std::uint32_t id_ = 0;
    int slot_ = -1;
};

class BoxCollider : public Collider {
public:
    glm::vec3 size{1};
    [[nodiscard]] Bounds worldBounds() const override;
    void describe(FieldVisitor& v) override;
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    [[nodiscard]] Bounds worldBounds() const override;
    [[nodiscard]] glm::vec3 worldCenter() const;
    [[nodiscard]] float worldRadius() const;
    void describe(FieldVisitor& v) override;
};

class Physics {
public:
    /// One physics step: bodies move by velocity × step, then contacts are found and delivered.
    void step(double seconds);

    [[nodiscard]] std::size_t colliderCount() const;
    [[nodiscard]] std::size_t contactCount() const { return contacts_.size(); }
    /// Active colliders whose bounds touch the box.
    [[nodiscard]] std::vector<Collider*> overlapBox(const Bounds& box) const;

    void add(Collider& c);
    void remove(Collider& c);
    void add(Rigidbody& b);
    void remove(Rigidbody& b);
    void clear();

private:
    struct Contact {
        Ref<Collider> a, b;
        std::uint64_t lastStep = 0;
    };
    struct Proxy {
        Collider* collider;
        Rigidbody* body;
        Bounds bounds;
        bool trigger;
    };
    void findContacts();
    void deliver(Collider& self, Collider& other, int kind);

    std::vector<Collider*> colliders_; // may hold nullptr holes, compacted each step
    std::vector<Rigidbody*> bodies_;
    std::vector<Proxy> proxies_;
    std::unordered_map<std::uint64_t, Contact> contacts_;
    std::uint32_t nextId_ = 1;
    std::uint64_t stepCount_ = 0;
};

} // namespace engine
