#pragma once
// Fixed-step physics: bodies that move by their velocity and trigger volumes.
//
// A contact is reported when two colliders overlap, at least one of them is a trigger and at least
// one of them belongs to a body (an enabled Rigidbody on its object or an ancestor). Colliders of
// the same body never report each other. Contacts are found during the step, buffered, and
// delivered after it: all enters, then all stays, then all exits, each group ordered by the ids the
// colliders got when they were enabled. Each side is told the other collider, through the enabled
// components of the collider's object and, when the body sits on another object, those of the
// body's object too. A contact whose collider is disabled, deactivated or destroyed ends silently
// (no exit); a destroyed object takes part until it goes at the end of the frame. A collider that
// is enabled again starts its contacts afresh (enter).
//
// Handlers may destroy, deactivate or clone objects: before every single call both colliders are
// checked to be still alive and enabled, and colliders added meanwhile take part from the next step.
//
// Shapes: a box is tested through its world-space axis-aligned bounds (a rotated box by the bounds
// of its eight corners); a sphere exactly against spheres and against those bounds.
//
// Bounds are kept from step to step: a collider's bounds (and its shape and trigger flag) are read
// again only when its world transform changed, when it is enabled, when the bodies above it come or
// go, and every step while its body moves by its velocity. A shape changed on a collider that
// stands still takes effect after `refresh()`.
//
// Layers: every collider names a collision layer ("layer"; none names "default"), and the physics
// holds a table of which layers meet (`CollisionLayers`, authored in content as
// "physics/layers.json" and set by the engine when it starts). Two colliders whose layers do not
// meet are never paired, whatever else holds. Without a table every layer meets every other. A
// collider naming a layer the table does not know takes part as "default" and is logged once with
// its file and object.
//
// The broad phase keeps the colliders sorted by their lowest z (the road axis) from step to step
// and sweeps along z, pairing only colliders that can meet: two colliders without a body never do,
// so a crowd of them sharing one z (coins that caught up with the car) costs no more than its
// size. A step costs about the number of colliders, the colliders that moved, and the overlaps
// along z between a body's colliders and the rest.

#include "engine/GameObject.h"
#include "engine/HookFailures.h"

#include <glm/glm.hpp>

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class Physics;
class Rigidbody;

/// Which collision layers meet: names in order (at most 32, "default" first), and the pairs that
/// never meet (symmetric; a layer may ignore itself).
struct CollisionLayers {
    static constexpr std::size_t kMaxLayers = 32;
    std::vector<std::string> names{"default"};
    std::vector<std::pair<std::string, std::string>> ignored;

    /// Reads the table from JSON text (comments allowed):
    /// { "layers": ["default", ...], "ignore": [["a", "b"], ...] }. A malformed table, an unknown
    /// or repeated name, or a first layer other than "default" throws ContentError naming `file`.
    static CollisionLayers parse(const std::string& text, const std::string& file);
};

struct Bounds {
    glm::vec3 min{0};
    glm::vec3 max{0};
    [[nodiscard]] bool intersects(const Bounds& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
    [[nodiscard]] glm::vec3 center() const { return (min + max) * 0.5f; }
    [[nodiscard]] glm::vec3 size() const { return max - min; }
};

class Rigidbody : public Component {
public:
    static constexpr std::uint32_t kFamily = kFamilyRigidbody;
    using FamilyOwner = Rigidbody;
    Rigidbody() { joinFamily(kFamily); }
    ~Rigidbody() override;

    /// World-space units per second; applied every physics step unless kinematic.
    glm::vec3 velocity{0};
    /// A kinematic body does not move by its velocity (it is moved by code) but still owns colliders.
    bool isKinematic = false;

    void describe(FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;

private:
    friend class Physics;
    Physics* world_ = nullptr;
    int slot_ = -1;
};

class Collider : public Component {
public:
    static constexpr std::uint32_t kFamily = kFamilyCollider;
    using FamilyOwner = Collider;
    ~Collider() override;

    bool isTrigger = false;
    /// The collision layer ("" is "default"); read with the shape (a change on a collider that
    /// stands still takes effect after refresh()).
    std::string layer;
    /// Centre of the shape in the object's local space.
    glm::vec3 center{0};

    /// World-space bounds of this collider now.
    [[nodiscard]] virtual Bounds worldBounds() const = 0;
    /// The body this collider moves with: an enabled Rigidbody on its object or the nearest ancestor.
    [[nodiscard]] Rigidbody* attachedRigidbody() const;
    /// Makes the physics read the shape and the trigger flag again at the next step.
    void refresh();

    void describe(FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;

protected:
    enum class Shape : std::uint8_t { Box, Sphere };
    explicit Collider(Shape shape) : shape_(shape) { joinFamily(kFamily); }

private:
    friend class Physics;
    friend class Transform;
    Physics* world_ = nullptr;
    std::uint32_t id_ = 0;                // fresh on every enable; 0 while not in the physics
    std::uint32_t handle_ = 0;            // its entry in the physics while id_ != 0
    Collider* nextOnTransform_ = nullptr; // the next collider of the same object in the physics
    std::uint8_t layerIndex_ = 0;         // `layer` as the physics knows it
    std::string layerRead_;               // the `layer` that layerIndex_ was read from
    bool stale_ = false;                  // waiting for its bounds to be read again
    Shape shape_;
};

class BoxCollider : public Collider {
public:
    BoxCollider() : Collider(Shape::Box) {}
    /// Full extent along each local axis.
    glm::vec3 size{1};
    [[nodiscard]] Bounds worldBounds() const override;
    void describe(FieldVisitor& v) override;
};

class SphereCollider : public Collider {
public:
    SphereCollider() : Collider(Shape::Sphere) {}
    float radius = 0.5f;
    [[nodiscard]] Bounds worldBounds() const override;
    [[nodiscard]] glm::vec3 worldCenter() const;
    /// The radius scaled by the largest axis of the object's world scale.
    [[nodiscard]] float worldRadius() const;
    void describe(FieldVisitor& v) override;
};

class Physics {
public:
    /// `failures` hears of exceptions escaping trigger handlers (the engine that owns this).
    explicit Physics(HookFailures& failures);
    ~Physics();
    Physics(const Physics&) = delete;
    Physics& operator=(const Physics&) = delete;

    /// One physics step: bodies move by velocity × step, then contacts are found and delivered.
    void step(double seconds);

    /// Colliders taking part (active and enabled).
    [[nodiscard]] std::size_t colliderCount() const { return colliderCount_; }
    [[nodiscard]] std::size_t bodyCount() const { return bodyCount_; }
    /// Contacts that were touching at the end of the last step and are still in the physics.
    [[nodiscard]] std::size_t contactCount() const { return contacts_.size(); }
    /// Active colliders whose bounds touch the box.
    [[nodiscard]] std::vector<Collider*> overlapBox(const Bounds& box) const;

    void add(Collider& c);
    void remove(Collider& c);
    void add(Rigidbody& b);
    void remove(Rigidbody& b);
    /// Lets go of every collider and body (without exits).
    void clear();

    /// Replaces the layer table; colliders already in the physics take their layer again at the
    /// next step.
    void setLayers(const CollisionLayers& layers);
    [[nodiscard]] const CollisionLayers& layers() const { return layers_; }
    /// Whether colliders on these two layers (by name; "" is "default") can meet.
    [[nodiscard]] bool layersMeet(const std::string& a, const std::string& b) const;

private:
    HookFailures* failures_;
    friend class Collider;
    friend class Transform;
    enum class Kind : std::uint8_t { Enter, Stay, Exit };
    static constexpr std::uint32_t kNone = 0xffffffffu;
    struct Proxy {
        Bounds bounds;
        glm::vec3 sphereCenter; // spheres only
        float sphereRadius;
        Collider* collider;     // nullptr: a hole left by a collider that went
        Rigidbody* body;        // the attached body, or nullptr
        GameObject* bodyObject; // its object
        std::uint32_t id;       // the collider's id
        std::uint32_t handle;   // the collider's handle (kNone for a hole)
        bool trigger;
        bool sphere;
        std::uint8_t layer;
        bool swept; // the bounds cover the whole way the body moved this step
        // Where the broad phase keeps it (see findPairs): its group, its place in that group's
        // list, the steps since its bounds last changed, and (settled) the stamp of its entry.
        std::uint8_t group = kUnfiled;
        std::uint32_t slot = 0;
        std::uint32_t quietSteps = 0;
        std::uint32_t stamp = 0;
    };
    // The broad phase's groups: colliders of bodies; colliders without a body whose bounds changed
    // lately; those that stood still long enough, short ones in a z-sorted array, long ones apart.
    static constexpr std::uint8_t kUnfiled = 0, kBodied = 1, kMoving = 2, kSettled = 3, kLong = 4;
    /// A collider without a body that stood still this many steps leaves the per-step sweep.
    static constexpr std::uint32_t kSettleSteps = 8;
    /// Settled colliders at most this long along z are kept sorted; longer ones are few.
    static constexpr float kShortSpan = 64;
    struct Settled {
        float minZ;
        std::uint32_t handle;
        std::uint32_t stamp; // the proxy's stamp when it was filed: an older entry is stale
    };
    float stepSeconds_ = 0;
    struct Found {
        std::uint64_t key;
        std::uint32_t a, b; // proxy indices, a has the lower collider id
    };
    struct Contact {
        std::uint64_t key;
        Ref<Collider> a, b;
    };
    struct Event {
        Kind kind;
        std::uint32_t idA, idB;
        Ref<Collider> a, b;
        Ref<GameObject> bodyA, bodyB; // set when the body sits on another object than the collider
    };

    [[nodiscard]] std::uint8_t layerIndex(const Collider& c);
    void moveBodies(float seconds);
    void refreshProxies();
    void refreshProxy(Proxy& p);
    [[nodiscard]] Rigidbody* bodyOf(const Collider& c) const;
    void compactProxies();
    void file(Proxy& p, std::uint8_t group);
    void unfile(Proxy& p);
    std::vector<std::uint32_t>& listOf(std::uint8_t group);
    void settleQuietColliders();
    [[nodiscard]] bool current(const Settled& e) const;
    void findPairs();
    void consider(std::uint32_t i, std::uint32_t j);
    void updateContacts();
    void deliverEvents();
    static bool touches(const Proxy& a, const Proxy& b);
    void queue(Kind kind, const Proxy& a, const Proxy& b);
    [[nodiscard]] bool stillValid(const Event& e) const;
    void deliverSide(const Event& e, bool sideA);
    void purgeContacts(const Collider& c);
    void markStale(Collider& c);
    void markSubtreeStale(Transform& t);
    static void unlink(Collider& c);

    CollisionLayers layers_;
    std::array<std::uint32_t, CollisionLayers::kMaxLayers> meets_{}; // bit j of meets_[i]: i meets j
    std::vector<std::string> unknownLayersLogged_;
    std::vector<Proxy> proxies_;       // kept in last step's z order, with holes
    std::vector<std::uint32_t> where_; // handle -> index in proxies_ (kNone: free)
    std::vector<std::uint32_t> freeHandles_;
    std::vector<std::uint32_t> stale_;        // handles whose bounds are read again at the next step
    std::vector<std::uint32_t> sweeping_;     // handles whose bounds were swept in the last step
    std::vector<std::uint32_t> activeFree_;   // the sweep: colliders without a body still open in z
    std::vector<std::uint32_t> activeBodies_; // the sweep: colliders of bodies still open in z
    std::vector<std::uint32_t> bodied_;       // handles of the colliders of bodies
    std::vector<std::uint32_t> moving_;       // handles of bodiless colliders that changed lately
    std::vector<std::uint32_t> long_;         // handles of settled bodiless colliders longer than kShortSpan
    std::vector<Settled> settled_;            // settled short bodiless colliders, sorted by minZ
    std::vector<Settled> settling_;           // those settling this step
    /// An entry of the sweep: the lowest z beside the proxy, so sorting reads one array.
    struct SweepEntry {
        float minZ;
        std::uint32_t proxy;
    };
    std::vector<SweepEntry> sweep_; // this step's sweep: bodied and moving, by lowest z
    std::size_t staleEntries_ = 0;  // entries of settled_ that no longer count
    std::uint32_t nextStamp_ = 0;
    std::vector<Rigidbody*> bodies_; // holes are nullptr until the next step
    std::vector<std::pair<const GameObject*, Rigidbody*>> bodyOwners_; // sorted by object
    std::vector<Found> found_;
    std::vector<Contact> contacts_; // sorted by key
    std::vector<Contact> nextContacts_;
    std::vector<Event> events_;
    std::size_t holes_ = 0;
    std::size_t colliderCount_ = 0;
    std::size_t bodyCount_ = 0;
    std::uint32_t nextId_ = 1;
    bool bodiesChanged_ = false;
    bool delivering_ = false;
};

} // namespace engine
