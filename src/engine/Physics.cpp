/*
 * Finds which colliders overlap and calls the trigger hooks of the components on both sides.
 * Components join the physics when enabled and leave it when disabled or destroyed, and a change
 * to one puts its collider on a stale list. A step moves the bodies, rereads the stale colliders
 * into proxies, collects overlapping pairs, compares them with the previous contacts and delivers
 * the resulting events; each stage reads what the one before it left. Lists kept between steps
 * hold handles, which stay fixed while a collider is a member, because compaction shifts proxy
 * indexes.
 */
#include "engine/Physics.h"

#include "engine/Fields.h"
#include "engine/Log.h"
#include "engine/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <exception>
#include <functional>
#include <limits>

namespace engine {

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// The physics of the scene a component lives in, or nullptr on a template.
Physics* physicsOf(const Component& c) {
    // The onEnable methods test the result, so a component on a template stays out of the physics.
    return c.inScene() ? &c.physics() : nullptr;
}

// One NaN or infinity in any coordinate rejects the whole box. NaN would break the strict ordering
// that the sorts by z depend on.
bool isFinite(const Bounds& b) {
    return std::isfinite(b.min.x) && std::isfinite(b.min.y) && std::isfinite(b.min.z) &&
           std::isfinite(b.max.x) && std::isfinite(b.max.y) && std::isfinite(b.max.z);
}

// Expects the lower id first, so that a pair has one key whichever way round it was found. Ids 2
// and 5 give 0x0000000200000005; sorting by key orders pairs by the lower id, then by the higher.
std::uint64_t pairKey(std::uint32_t lowId, std::uint32_t highId) {
    return (static_cast<std::uint64_t>(lowId) << 32) | highId;
}

// Sums the squared overshoot per axis, and an axis on which the point lies within the box adds
// nothing. For a box from 0 to 1 on each axis, the point (3, 0.5, 2) gives 4 + 0 + 1 = 5, and a
// point inside gives 0.
float squaredDistanceToBox(const glm::vec3& p, const Bounds& b) {
    float d = 0;
    for (int i = 0; i < 3; ++i) {
        const float v = p[i];
        if (v < b.min[i]) {
            d += (b.min[i] - v) * (b.min[i] - v);
        } else if (v > b.max[i]) {
            d += (v - b.max[i]) * (v - b.max[i]);
        }
    }
    return d;
}

} // namespace

// ---- Rigidbody ----

Rigidbody::~Rigidbody() {
    // remove() resets world_, so a body that was disabled before its destruction is not removed
    // twice.
    if (world_ != nullptr) world_->remove(*this);
}

void Rigidbody::describe(FieldVisitor& v) {
    v.field("velocity", velocity);
    v.field("isKinematic", isKinematic);
}

void Rigidbody::onEnable() {
    if (Physics* p = physicsOf(*this)) p->add(*this);
}

void Rigidbody::onDisable() {
    if (world_ != nullptr) world_->remove(*this);
}

// ---- Colliders ----

Collider::~Collider() {
    if (world_ != nullptr) world_->remove(*this);
}

// Asks the live components, nearest object first, and passes over disabled bodies. It gives an
// answer between steps too, whereas bodyOf() relies on a table rebuilt at the start of a step.
Rigidbody* Collider::attachedRigidbody() const {
    for (const GameObject* o = &gameObject(); o != nullptr; o = o->parent())
        for (const auto& c : o->components())
            if (auto* b = componentAs<Rigidbody>(c.get()); b != nullptr && b->isActiveAndEnabled()) return b;
    return nullptr;
}

void Collider::describe(FieldVisitor& v) {
    v.field("isTrigger", isTrigger);
    v.field("layer", layer);
    v.field("center", center);
}

void Collider::onEnable() {
    if (Physics* p = physicsOf(*this)) p->add(*this);
}

void Collider::onDisable() {
    if (world_ != nullptr) world_->remove(*this);
}

Bounds BoxCollider::worldBounds() const {
    // The centre goes through the full matrix with w = 1, so translation applies to it; the reach
    // below uses the three axis columns alone.
    const glm::mat4& m = gameObject().transform().localToWorld();
    const glm::vec3 c(m * glm::vec4(center, 1.0f));
    // The absolute value lets a negative size act like a positive one; otherwise min and max could
    // change places.
    const glm::vec3 half = glm::abs(size) * 0.5f;
    // The bounds of the eight transformed corners, without transforming them: along each world
    // axis the box reaches as far as its three (scaled, rotated) half axes add up in absolute value.
    glm::vec3 reach;
    // m[column][row] is glm's order, so m[0][r] is how far the box's x axis points along world
    // axis r. A box of size 2 turned 45 degrees about z reaches 0.707 + 0.707 = 1.414 along x.
    for (int r = 0; r < 3; ++r)
        reach[r] = std::abs(m[0][r]) * half.x + std::abs(m[1][r]) * half.y + std::abs(m[2][r]) * half.z;
    return {c - reach, c + reach};
}

void BoxCollider::describe(FieldVisitor& v) {
    Collider::describe(v);
    v.field("size", size);
}

glm::vec3 SphereCollider::worldCenter() const {
    return glm::vec3(gameObject().transform().localToWorld() * glm::vec4(center, 1.0f));
}

// The shape stays a sphere under uneven scale by taking the largest axis: radius 0.5 with scale
// (1, 2, 3) gives 1.5. Negative scales and radii count by their magnitude.
float SphereCollider::worldRadius() const {
    const glm::vec3 s = glm::abs(gameObject().transform().lossyScale());
    return std::abs(radius) * std::max({s.x, s.y, s.z});
}

Bounds SphereCollider::worldBounds() const {
    const glm::vec3 c = worldCenter();
    const float r = worldRadius();
    return {c - glm::vec3(r), c + glm::vec3(r)};
}

void SphereCollider::describe(FieldVisitor& v) {
    Collider::describe(v);
    v.field("radius", radius);
}

// ---- Physics: membership ----

void Collider::refresh() {
    // Outside the physics there is nothing to mark, since add() marks the collider when it joins.
    if (world_ != nullptr) world_->markStale(*this);
}

// Called by the transform on its way from clean to dirty, so once per change between two reads.
void Transform::notifyColliders() {
    // The list runs through the colliders themselves by nextOnTransform_, so a transform without
    // colliders pays for one null test.
    for (Collider* c = colliders_; c != nullptr; c = c->nextOnTransform_)
        if (c->world_ != nullptr) c->world_->markStale(*c);
}

// ---- Collision layers ----

CollisionLayers CollisionLayers::parse(const std::string& text, const std::string& file) {
    // Always throws, so the checks below may go on as though the value they tested were good.
    auto fail = [&file](const std::string& field, const std::string& problem) -> void {
        throw ContentError(file, "", field, problem);
    };
    nlohmann::json j;
    try {
        // Comments are accepted in the file. Syntax errors arrive as exceptions and are turned
        // into a ContentError, so callers see one kind of error for bad content.
        j = nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const nlohmann::json::exception& e) {
        fail("", std::string("malformed JSON: ") + e.what());
    }
    CollisionLayers out;
    // A new table may come with names of its own; the file's list replaces them rather than adding
    // to them.
    out.names.clear();
    if (!j.is_object()) fail("", "expected an object with \"layers\" and \"ignore\"");
    // Unknown keys are refused, so a misspelt "ignore" is reported instead of silently leaving
    // every pair of layers enabled.
    for (const auto& [key, value] : j.items())
        if (key != "layers" && key != "ignore") fail(key, "unknown field");
    const auto layers = j.find("layers");
    if (layers == j.end() || !layers->is_array() || layers->empty())
        fail("layers", "expected a list of layer names, \"default\" first");
    // A row of the meeting table is one 32-bit mask with a bit per layer, hence the limit.
    if (layers->size() > kMaxLayers) fail("layers", "at most " + std::to_string(kMaxLayers) + " layers");
    for (const auto& n : *layers) {
        if (!n.is_string() || n.get<std::string>().empty())
            fail("layers", "a layer name must be a non-empty text");
        const std::string name = n.get<std::string>();
        // A layer's number is its position in this list, so a repeated name would have two
        // numbers.
        if (std::find(out.names.begin(), out.names.end(), name) != out.names.end())
            fail("layers", "\"" + name + "\" is named twice");
        out.names.push_back(name);
    }
    // Index 0 is what empty and unknown layer names fall back to, so it has to be "default".
    if (out.names.front() != "default") fail("layers", "the first layer must be \"default\"");
    auto known = [&out](const std::string& name) {
        return std::find(out.names.begin(), out.names.end(), name) != out.names.end();
    };
    // The "ignore" list is optional; without it every layer meets every other. A pair may name the
    // same layer twice, which keeps that layer's colliders from meeting each other.
    if (const auto ignore = j.find("ignore"); ignore != j.end()) {
        if (!ignore->is_array()) fail("ignore", "expected a list of [layer, layer] pairs");
        for (const auto& pair : *ignore) {
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
                fail("ignore", "expected a list of [layer, layer] pairs");
            const std::string a = pair[0].get<std::string>(), b = pair[1].get<std::string>();
            for (const std::string& n : {a, b})
                if (!known(n)) fail("ignore", "\"" + n + "\" is not in \"layers\"");
            out.ignored.emplace_back(a, b);
        }
    }
    return out;
}

Physics::Physics(HookFailures& failures) : failures_(&failures) {
    // All bits set: until setLayers() is given ignored pairs, every layer meets every layer.
    meets_.fill(~0u);
}

Physics::~Physics() {
    clear();
}

void Physics::setLayers(const CollisionLayers& layers) {
    // Tested before anything is replaced, so a table of the wrong size leaves the current one in
    // force.
    if (layers.names.empty() || layers.names.size() > CollisionLayers::kMaxLayers)
        throw std::invalid_argument("a layer table holds 1 to 32 layers");
    layers_ = layers;
    meets_.fill(~0u);
    auto index = [this](const std::string& name) -> std::size_t {
        const auto it = std::find(layers_.names.begin(), layers_.names.end(), name);
        if (it == layers_.names.end())
            throw std::invalid_argument("unknown collision layer \"" + name + "\"");
        return static_cast<std::size_t>(it - layers_.names.begin());
    };
    for (const auto& [a, b] : layers_.ignored) {
        const std::size_t i = index(a), k = index(b);
        // Both directions are cleared to keep the table symmetric, which lets consider() test a
        // single bit. Ignoring layers 1 and 3 clears bit 3 of row 1 and bit 1 of row 3.
        meets_[i] &= ~(1u << k);
        meets_[k] &= ~(1u << i);
    }
    // Names unknown to the old table may be known to the new one, and those still unknown are
    // worth logging once more.
    unknownLayersLogged_.clear();
    for (Proxy& p : proxies_)
        if (p.collider != nullptr) {
            // The index has to be worked out here: refreshProxy() looks the name up again only
            // when the name itself changed, not when the table did. Marking the collider stale
            // then carries the new index into its proxy.
            p.collider->layerIndex_ = layerIndex(*p.collider);
            p.collider->layerRead_ = p.collider->layer;
            markStale(*p.collider);
        }
}

// Resolves names as layerIndex() does, with empty and unknown ones counting as layer 0, but logs
// nothing and so can stay const.
bool Physics::layersMeet(const std::string& a, const std::string& b) const {
    auto index = [this](const std::string& name) -> std::size_t {
        const std::string n = name.empty() ? "default" : name;
        const auto it = std::find(layers_.names.begin(), layers_.names.end(), n);
        return it == layers_.names.end() ? 0 : static_cast<std::size_t>(it - layers_.names.begin());
    };
    return ((meets_[index(a)] >> index(b)) & 1u) != 0;
}

std::uint8_t Physics::layerIndex(const Collider& c) {
    if (c.layer.empty() || c.layer == "default") return 0;
    const auto it = std::find(layers_.names.begin(), layers_.names.end(), c.layer);
    if (it != layers_.names.end()) return static_cast<std::uint8_t>(it - layers_.names.begin());
    // Each unknown name is logged once per layer table, so many colliders sharing one misspelling
    // do not flood the log.
    if (std::find(unknownLayersLogged_.begin(), unknownLayersLogged_.end(), c.layer) ==
        unknownLayersLogged_.end()) {
        unknownLayersLogged_.push_back(c.layer);
        log().error("physics: the collider of \"{}\" ({}) names the collision layer \"{}\", which the layer "
                    "table does not have; it takes part as \"default\"",
                    c.gameObject().path(), c.gameObject().contentFile(), c.layer);
    }
    return 0;
}

void Physics::markStale(Collider& c) {
    // The flag keeps a collider from being queued again however often it changes before the next
    // step. refreshProxy() lowers it.
    if (c.stale_) return;
    c.stale_ = true;
    // The handle is stored rather than the pointer, so a collider destroyed before the next step
    // leaves no dangling entry.
    stale_.push_back(c.handle_);
}

// Goes through the whole subtree, because any collider below may find a different nearest body
// once one is added above it.
void Physics::markSubtreeStale(Transform& t) {
    for (Collider* c = t.colliders_; c != nullptr; c = c->nextOnTransform_)
        markStale(*c);
    for (Transform* child : t.children())
        markSubtreeStale(*child);
}

void Physics::unlink(Collider& c) {
    Transform& t = c.gameObject().transform();
    // Walks the addresses of the links instead of the nodes, so removing the first collider needs
    // no special case.
    for (Collider** at = &t.colliders_; *at != nullptr; at = &(*at)->nextOnTransform_)
        if (*at == &c) {
            *at = c.nextOnTransform_;
            break;
        }
    c.nextOnTransform_ = nullptr;
}

void Physics::add(Collider& c) {
    if (c.world_ == this) return;
    // A collider belongs to one physics at a time; its old world must drop its handle and contacts
    // before the fields below are overwritten.
    if (c.world_ != nullptr) c.world_->remove(c);
    c.world_ = this;
    // A fresh id on every joining is what lets stillValid() and the contact keys tell a collider
    // that left and came back from the one that was there before.
    c.id_ = nextId_++;
    if (nextId_ == 0) nextId_ = 1; // 0 means "not in the physics"
    std::uint32_t h = 0;
    // Handles of departed colliders are used again, so where_ grows only to the largest number of
    // members held at once.
    if (!freeHandles_.empty()) {
        h = freeHandles_.back();
        freeHandles_.pop_back();
    } else {
        h = static_cast<std::uint32_t>(where_.size());
        where_.push_back(kNone);
    }
    c.handle_ = h;
    c.layerIndex_ = layerIndex(c);
    c.layerRead_ = c.layer;
    where_[h] = static_cast<std::uint32_t>(proxies_.size());
    // Empty bounds at the far end until the next step reads them.
    proxies_.push_back(Proxy{{glm::vec3(kInfinity), glm::vec3(-kInfinity)},
                             glm::vec3(0),
                             0,
                             &c,
                             nullptr,
                             nullptr,
                             c.id_,
                             h,
                             false,
                             false,
                             c.layerIndex_,
                             false});
    Transform& t = c.gameObject().transform();
    c.nextOnTransform_ = t.colliders_;
    t.colliders_ = &c;
    // The flag is lowered first because markStale() ignores a collider that already carries it;
    // the new handle must also be set by now, since that is what gets queued.
    c.stale_ = false;
    markStale(c);
    ++colliderCount_;
}

void Physics::remove(Collider& c) {
    if (c.world_ != this) return;
    const std::uint32_t at = where_[c.handle_];
    Proxy& p = proxies_[at];
    // Has to come before where_ loses the handle: unfile() looks up the last entry of the list
    // through where_, and that entry may be this very proxy.
    unfile(p);
    p.collider = nullptr;
    p.body = nullptr;
    p.bodyObject = nullptr;
    p.handle = kNone;
    where_[c.handle_] = kNone;
    freeHandles_.push_back(c.handle_);
    // The proxy stays behind as a hole, so the indexes of the others do not shift until step()
    // compacts.
    ++holes_;
    unlink(c);
    // Needs c.id_, which is zeroed below. Dropping the contacts here means that a collider leaving
    // the physics causes no exit event.
    purgeContacts(c);
    c.world_ = nullptr;
    c.id_ = 0;
    c.handle_ = 0;
    c.stale_ = false;
    --colliderCount_;
}

void Physics::add(Rigidbody& b) {
    if (b.world_ == this) return;
    if (b.world_ != nullptr) b.world_->remove(b);
    b.world_ = this;
    b.slot_ = static_cast<int>(bodies_.size());
    bodies_.push_back(&b);
    ++bodyCount_;
    // Has the owner table that bodyOf() searches rebuilt at the next step, before any collider is
    // reread.
    bodiesChanged_ = true;
    // The colliders below may belong to this body now.
    markSubtreeStale(b.gameObject().transform());
}

void Physics::remove(Rigidbody& b) {
    if (b.world_ != this) return;
    // The entry is nulled, not erased, so the slots of the other bodies stay right; moveBodies()
    // squeezes the gaps out.
    if (b.slot_ >= 0 && b.slot_ < static_cast<int>(bodies_.size()) && bodies_[b.slot_] == &b)
        bodies_[b.slot_] = nullptr;
    b.world_ = nullptr;
    b.slot_ = -1;
    --bodyCount_;
    bodiesChanged_ = true;
    // Its colliders look for their body again. Only the pointer is compared: the body's object may
    // be on its way out.
    for (std::uint32_t h : bodied_) {
        Proxy& p = proxies_[where_[h]];
        if (p.body == &b && p.collider != nullptr) markStale(*p.collider);
    }
}

// Detaches every member before emptying the lists. With world_ null, the destructors and
// onDisable() of components that live on do not call back into this object. Layers and the id
// counter are kept.
void Physics::clear() {
    for (Proxy& p : proxies_)
        if (Collider* c = p.collider) {
            unlink(*c);
            c->world_ = nullptr;
            c->id_ = 0;
            c->handle_ = 0;
            c->stale_ = false;
        }
    for (Rigidbody* b : bodies_)
        if (b != nullptr) {
            b->world_ = nullptr;
            b->slot_ = -1;
        }
    proxies_.clear();
    where_.clear();
    freeHandles_.clear();
    stale_.clear();
    sweeping_.clear();
    bodies_.clear();
    bodyOwners_.clear();
    found_.clear();
    bodied_.clear();
    moving_.clear();
    long_.clear();
    settled_.clear();
    settling_.clear();
    sweep_.clear();
    staleEntries_ = 0;
    contacts_.clear();
    nextContacts_.clear();
    events_.clear();
    holes_ = 0;
    colliderCount_ = 0;
    bodyCount_ = 0;
    bodiesChanged_ = false;
}

void Physics::purgeContacts(const Collider& c) {
    if (contacts_.empty()) return;
    const std::uint64_t id = c.id_;
    // A contact is dropped if either half of its key is this id, since the collider may have been
    // the lower or the higher of the pair.
    std::erase_if(contacts_,
                  [id](const Contact& k) { return (k.key >> 32) == id || (k.key & 0xffffffffu) == id; });
}

// Reads the colliders' present bounds rather than the proxies', so it reflects moves made since
// the last step. Spheres are tested by their bounding box, and layers and the trigger flag play no
// part.
std::vector<Collider*> Physics::overlapBox(const Bounds& box) const {
    std::vector<Collider*> out;
    for (const Proxy& p : proxies_)
        if (p.collider != nullptr && p.collider->worldBounds().intersects(box)) out.push_back(p.collider);
    return out;
}

// ---- Physics: the step ----

void Physics::step(double seconds) {
    if (delivering_) return; // a trigger handler cannot run a step inside this one
    // refreshProxy() needs this to work out how far a body came, so it is stored before the
    // proxies are read.
    stepSeconds_ = static_cast<float>(seconds);
    // Moving comes first: a changed position marks the colliders below it stale, and the next call
    // rereads them where they ended up.
    moveBodies(stepSeconds_);
    refreshProxies();
    // Holes are skipped; they are squeezed out once there are enough of them.
    if (holes_ > 16 + proxies_.size() / 8) compactProxies();
    settleQuietColliders();
    findPairs();
    updateContacts();
    deliverEvents();
}

void Physics::moveBodies(float seconds) {
    // The list is longer than the count exactly when removals left null entries; the loop below
    // dereferences every entry.
    if (bodies_.size() != bodyCount_) std::erase(bodies_, nullptr);
    for (std::size_t i = 0; i < bodies_.size(); ++i) {
        Rigidbody* b = bodies_[i];
        // Erasing shifts the bodies, so each one's slot is written anew for remove() to find it.
        b->slot_ = static_cast<int>(i);
        Transform& t = b->gameObject().transform();
        if (!b->isKinematic && b->velocity != glm::vec3(0))
            t.setPosition(t.position() + b->velocity * seconds);
    }
    if (!bodiesChanged_) return;
    bodiesChanged_ = false;
    bodyOwners_.clear();
    for (Rigidbody* b : bodies_)
        bodyOwners_.emplace_back(&b->gameObject(), b);
    // std::less gives a total order even for pointers to unrelated objects, which the built-in
    // comparison does not promise. bodyOf() must search with the same order.
    std::sort(bodyOwners_.begin(), bodyOwners_.end(),
              [](const auto& x, const auto& y) { return std::less<const GameObject*>{}(x.first, y.first); });
}

Rigidbody* Physics::bodyOf(const Collider& c) const {
    // The nearest object up the chain that carries one. Only a few objects do, so a search in the
    // sorted owners beats asking every ancestor's components.
    if (bodyOwners_.empty()) return nullptr;
    for (const Transform* t = &c.gameObject().transform(); t != nullptr; t = t->parent()) {
        const GameObject* o = &t->gameObject();
        auto it = std::lower_bound(bodyOwners_.begin(), bodyOwners_.end(), o,
                                   [](const auto& entry, const GameObject* key) {
                                       return std::less<const GameObject*>{}(entry.first, key);
                                   });
        if (it != bodyOwners_.end() && it->first == o) return it->second;
    }
    return nullptr;
}

void Physics::refreshProxies() {
    // Colliders swept last step are read again: their body may have stopped or turned.
    for (std::uint32_t h : sweeping_) {
        const std::uint32_t at = where_[h];
        if (at != kNone && proxies_[at].collider != nullptr) markStale(*proxies_[at].collider);
    }
    sweeping_.clear();
    for (std::uint32_t h : stale_) {
        const std::uint32_t at = h < where_.size() ? where_[h] : kNone;
        if (at == kNone) continue; // it left the physics meanwhile
        Proxy& p = proxies_[at];
        // A handle can be queued twice if its collider left and another took the handle over; the
        // first visit lowers the flag and the second is skipped here.
        if (p.collider == nullptr || !p.collider->stale_) continue;
        refreshProxy(p);
        if (p.swept) sweeping_.push_back(h);
    }
    stale_.clear();
}

void Physics::refreshProxy(Proxy& p) {
    Collider* c = p.collider;
    c->stale_ = false;
    p.trigger = c->isTrigger;
    p.sphere = c->shape_ == Collider::Shape::Sphere;
    // The layer is compared by name because it is a plain field that can be assigned at any time;
    // the table is searched only after a change.
    if (c->layer != c->layerRead_) {
        c->layerIndex_ = layerIndex(*c);
        c->layerRead_ = c->layer;
    }
    p.layer = c->layerIndex_;
    if (p.sphere) {
        const auto* s = static_cast<const SphereCollider*>(c);
        const glm::vec3 center = s->worldCenter();
        const float r = s->worldRadius();
        p.sphereCenter = center;
        p.sphereRadius = r;
        p.bounds = {center - glm::vec3(r), center + glm::vec3(r)};
    } else {
        p.bounds = c->worldBounds();
    }
    // A collider with a broken transform takes part in nothing rather than upsetting the sort.
    if (!isFinite(p.bounds)) p.bounds = {glm::vec3(kInfinity), glm::vec3(-kInfinity)};
    p.body = bodyOf(*c);
    p.bodyObject = p.body != nullptr ? &p.body->gameObject() : nullptr;

    // A moving body's colliders cover the whole way they moved this step, so a fast car cannot
    // step over a thin barrier, nor run away from a coin that caught up with it.
    p.swept = false;
    if (p.body != nullptr && !p.body->isKinematic && p.body->velocity != glm::vec3(0) && isFinite(p.bounds)) {
        // The body has already moved, so the box is stretched back to where it came from. With
        // velocity 20 along z and a step of 0.5, a box now at 4 to 6 becomes -6 to 6.
        const glm::vec3 back = p.body->velocity * stepSeconds_;
        p.bounds.min = glm::min(p.bounds.min, p.bounds.min - back);
        p.bounds.max = glm::max(p.bounds.max, p.bounds.max - back);
        p.swept = true;
    }
    // Its bounds were read again because something changed: a bodiless one sweeps with the bodies
    // until it has stood still for a while.
    const std::uint8_t group = p.body != nullptr ? kBodied : kMoving;
    // A settled collider that changed always lands here, since its group is kSettled and the
    // wanted one is not. That retires its entry in settled_, whose stored z would otherwise be out
    // of date.
    if (p.group != group) {
        unfile(p);
        file(p, group);
    }
    p.quietSteps = 0;
}

// Closes the holes by moving live proxies down in order. Handles and list slots stay valid,
// because only where_ records the index and it is rewritten for each proxy.
void Physics::compactProxies() {
    std::size_t out = 0;
    for (std::size_t i = 0; i < proxies_.size(); ++i) {
        if (proxies_[i].collider == nullptr) continue;
        if (out != i) proxies_[out] = proxies_[i];
        where_[proxies_[out].handle] = static_cast<std::uint32_t>(out);
        ++out;
    }
    proxies_.resize(out);
    holes_ = 0;
}

bool Physics::touches(const Proxy& a, const Proxy& b) {
    if (!a.sphere && !b.sphere) return true; // the bounds are the boxes, and they overlap
    // For a swept pair the boxes decide alone, so a sphere in motion can touch with the corner of
    // its swept box.
    if (a.swept || b.swept) return true;     // the swept bounds overlap: they met on the way
    if (a.sphere && b.sphere) {
        // Compares squares to spare the root, and spheres that just touch count as touching: radii
        // 1 and 2 with centres 3 apart give 9 <= 9.
        const glm::vec3 d = a.sphereCenter - b.sphereCenter;
        const float r = a.sphereRadius + b.sphereRadius;
        return glm::dot(d, d) <= r * r;
    }
    const Proxy& s = a.sphere ? a : b;
    const Proxy& box = a.sphere ? b : a;
    return squaredDistanceToBox(s.sphereCenter, box.bounds) <= s.sphereRadius * s.sphereRadius;
}

// Runs the cheap tests first and the shape test last. A pair needs at least one trigger, layers
// that meet and different bodies. The collider with the lower id goes first, which pairKey()
// requires.
void Physics::consider(std::uint32_t i, std::uint32_t j) {
    const Proxy& a = proxies_[i];
    const Proxy& b = proxies_[j];
    // Equal bodies: parts of the same body (two without one never get here).
    if (a.body == b.body || (!a.trigger && !b.trigger)) return;
    if (((meets_[a.layer] >> b.layer) & 1u) == 0) return;
    if (!a.bounds.intersects(b.bounds) || !touches(a, b)) return;
    if (a.id < b.id) {
        found_.push_back({pairKey(a.id, b.id), i, j});
    } else {
        found_.push_back({pairKey(b.id, a.id), j, i});
    }
}

std::vector<std::uint32_t>& Physics::listOf(std::uint8_t group) {
    return group == kBodied ? bodied_ : group == kMoving ? moving_ : long_;
}

// Expects a proxy that is in no list. Settled ones get a new stamp and wait in settling_ to be
// merged; the other groups record their slot so that unfile() can take them out without a search.
void Physics::file(Proxy& p, std::uint8_t group) {
    p.group = group;
    if (group == kSettled) {
        p.stamp = ++nextStamp_;
        settling_.push_back({p.bounds.min.z, p.handle, p.stamp});
        return;
    }
    std::vector<std::uint32_t>& list = listOf(group);
    p.slot = static_cast<std::uint32_t>(list.size());
    list.push_back(p.handle);
}

void Physics::unfile(Proxy& p) {
    const std::uint8_t group = p.group;
    p.group = kUnfiled;
    if (group == kUnfiled) return;
    if (group == kSettled) {
        ++staleEntries_; // its entry stays in settled_ (or settling_) until the array is tidied
        return;
    }
    std::vector<std::uint32_t>& list = listOf(group);
    const std::uint32_t last = list.back();
    // The last handle fills the gap, so removal takes constant time but does not keep the list's
    // order. When the proxy is itself the last, the two writes change nothing.
    list[p.slot] = last;
    proxies_[where_[last]].slot = p.slot;
    list.pop_back();
}

// An entry counts only while its proxy is still settled under the same stamp. The stamp exposes
// entries whose collider moved and settled again, or whose handle has passed to another collider.
bool Physics::current(const Settled& e) const {
    const std::uint32_t at = e.handle < where_.size() ? where_[e.handle] : kNone;
    if (at == kNone) return false;
    const Proxy& p = proxies_[at];
    return p.group == kSettled && p.stamp == e.stamp;
}

void Physics::settleQuietColliders() {
    // Runs backwards because unfile() moves the last handle into the freed place; going down, that
    // handle has already been visited.
    for (std::size_t k = moving_.size(); k-- > 0;) {
        Proxy& p = proxies_[where_[moving_[k]]];
        if (++p.quietSteps <= kSettleSteps) continue;
        unfile(p);
        // Colliders long in z go to a list of their own, so that findPairs() can limit how far
        // back it searches the settled ones.
        file(p, p.bounds.max.z - p.bounds.min.z > kShortSpan ? kLong : kSettled);
    }
    // Dead entries are skipped when read, so they are cleared only in bulk: with 400 settled
    // entries, once more than 164 are dead.
    const bool tidy = staleEntries_ > 64 + settled_.size() / 4;
    if (settling_.empty() && !tidy) return;
    if (tidy) {
        std::erase_if(settled_, [this](const Settled& e) { return !current(e); });
        std::erase_if(settling_, [this](const Settled& e) { return !current(e); });
        staleEntries_ = 0;
    }
    const auto byZ = [](const Settled& a, const Settled& b) { return a.minZ < b.minZ; };
    std::sort(settling_.begin(), settling_.end(), byZ);
    const auto middle = static_cast<std::ptrdiff_t>(settled_.size());
    settled_.insert(settled_.end(), settling_.begin(), settling_.end());
    // Sorting the few newcomers and merging them in costs less than sorting everything again, and
    // it leaves settled_ in the order by lowest z that findPairs() searches by.
    std::inplace_merge(settled_.begin(), settled_.begin() + middle, settled_.end(), byZ);
    settling_.clear();
}

void Physics::findPairs() {
    found_.clear();
    // The colliders of bodies and the bodiless ones that changed lately: one pass in order of the
    // lowest z. Each collider meets the colliders of bodies that are still open in z; a body's
    // collider also meets every bodiless collider still open. Lists are trimmed when they are
    // walked, so a closed entry is dropped at most once.
    sweep_.clear();
    for (const std::vector<std::uint32_t>* group : {&bodied_, &moving_})
        for (std::uint32_t h : *group) {
            const std::uint32_t at = where_[h];
            sweep_.push_back({proxies_[at].bounds.min.z, at});
        }
    std::sort(sweep_.begin(), sweep_.end(),
              [](const SweepEntry& a, const SweepEntry& b) { return a.minZ < b.minZ; });
    activeFree_.clear();
    activeBodies_.clear();
    auto walk = [this](std::vector<std::uint32_t>& list, float z, std::uint32_t i) {
        std::size_t keep = 0;
        for (std::uint32_t k : list) {
            if (proxies_[k].bounds.max.z < z) continue; // closed: nothing further along reaches it
            // Entries still open are written back towards the front while the list is read; keep
            // cannot overtake the reading position.
            list[keep++] = k;
            consider(k, i);
        }
        list.resize(keep);
    };
    for (const SweepEntry& entry : sweep_) {
        const std::uint32_t i = entry.proxy;
        const Proxy& p = proxies_[i];
        const float z = p.bounds.min.z;
        // Written as a negation so that bounds that do not compare, as with NaN, are skipped as
        // well.
        if (!(z <= p.bounds.max.z)) continue; // empty bounds: a broken transform
        // Walking comes before adding, so a collider is not paired with itself. Two bodiless
        // colliders are not paired at all, since a bodiless one walks only the list of bodies.
        if (!activeBodies_.empty()) walk(activeBodies_, z, i);
        if (p.body != nullptr) {
            if (!activeFree_.empty()) walk(activeFree_, z, i);
            activeBodies_.push_back(i);
        } else {
            activeFree_.push_back(i);
        }
    }
    // The settled bodiless colliders, which no step walks: each body's collider looks up the
    // stretch of z it covers (a settled short one starts at most kShortSpan before it ends).
    for (std::uint32_t h : bodied_) {
        const std::uint32_t i = where_[h];
        const Bounds& b = proxies_[i].bounds;
        if (!(b.min.z <= b.max.z)) continue;
        // Anything that starts earlier has ended before b begins. If kShortSpan were 4, a collider
        // covering z 10 to 12 would look at entries starting from 6 to 12.
        auto at = std::lower_bound(settled_.begin(), settled_.end(), b.min.z - kShortSpan,
                                   [](const Settled& e, float z) { return e.minZ < z; });
        for (; at != settled_.end() && at->minZ <= b.max.z; ++at)
            if (current(*at)) consider(where_[at->handle], i);
        // Long colliders can start any distance back, so all of them are tried; consider() sorts
        // out those that do not overlap.
        for (std::uint32_t k : long_)
            consider(where_[k], i);
    }
}

void Physics::updateContacts() {
    // contacts_ is in key order as well, having been built from the previous sorted list, and the
    // merge below depends on both being so.
    std::sort(found_.begin(), found_.end(), [](const Found& x, const Found& y) { return x.key < y.key; });
    found_.erase(std::unique(found_.begin(), found_.end(),
                             [](const Found& x, const Found& y) { return x.key == y.key; }),
                 found_.end());
    nextContacts_.clear();
    events_.clear();

    // Both lists are sorted by key: one merge tells enters, stays and exits apart.
    auto ended = [this](const Contact& k) {
        const Collider* a = k.a.get();
        const Collider* b = k.b.get();
        // Contacts of colliders that left the physics were dropped in remove(); this is a guard.
        if (a == nullptr || b == nullptr || a->world_ != this || b->world_ != this) return;
        if (pairKey(a->id_, b->id_) != k.key) return;
        queue(Kind::Exit, proxies_[where_[a->handle_]], proxies_[where_[b->handle_]]);
    };
    std::size_t k = 0;
    // With old contacts 3 and 5 and found pairs 5 and 8, key 3 is passed over and exits, 5 matches
    // and stays, and 8 has no match and enters. Old keys left after the loop are exits too.
    for (const Found& f : found_) {
        while (k < contacts_.size() && contacts_[k].key < f.key)
            ended(contacts_[k++]);
        const bool known = k < contacts_.size() && contacts_[k].key == f.key;
        const Proxy& a = proxies_[f.a];
        const Proxy& b = proxies_[f.b];
        queue(known ? Kind::Stay : Kind::Enter, a, b);
        if (known) {
            nextContacts_.push_back(std::move(contacts_[k++]));
        } else {
            nextContacts_.push_back({f.key, a.collider, b.collider});
        }
    }
    while (k < contacts_.size())
        ended(contacts_[k++]);
    contacts_.swap(nextContacts_);
    nextContacts_.clear();
}

// The body's object is recorded only if it is not the collider's own, so that deliverSide() does
// not call the same components twice. Without a body it is null as well.
void Physics::queue(Kind kind, const Proxy& a, const Proxy& b) {
    auto bodyElsewhere = [](const Proxy& p) -> GameObject* {
        return p.bodyObject != &p.collider->gameObject() ? p.bodyObject : nullptr;
    };
    events_.push_back(Event{kind, a.collider->id_, b.collider->id_, a.collider, b.collider, bodyElsewhere(a),
                            bodyElsewhere(b)});
}

// Checked again before every hook, as a handler may remove or destroy either collider. Comparing
// ids catches one that left and rejoined in the meantime: it is a new member, and the old event no
// longer concerns it.
bool Physics::stillValid(const Event& e) const {
    const Collider* a = e.a.get();
    const Collider* b = e.b.get();
    return a != nullptr && b != nullptr && a->world_ == this && b->world_ == this && a->id_ == e.idA &&
           b->id_ == e.idB;
}

void Physics::deliverEvents() {
    // The destructor lowers the flag even if an exception leaves the function; were it to stay
    // raised, step() would return at once from then on.
    struct Flag {
        bool& f;
        explicit Flag(bool& x) : f(x) { f = true; }
        ~Flag() { f = false; }
        Flag(const Flag&) = delete;
        Flag& operator=(const Flag&) = delete;
    } flag(delivering_);

    // Index loops over a list that handlers cannot reach; handlers may change everything else.
    for (Kind kind : {Kind::Enter, Kind::Stay, Kind::Exit}) {
        for (std::size_t i = 0; i < events_.size(); ++i) {
            const Event& e = events_[i];
            if (e.kind != kind) continue;
            deliverSide(e, true);
            deliverSide(e, false);
        }
    }
    events_.clear();
}

void Physics::deliverSide(const Event& e, bool sideA) {
    void (Component::*hook)(Collider&) = &Component::onTriggerEnter;
    const char* hookName = "onTriggerEnter";
    std::uint8_t bit = kHookTriggerEnter;
    if (e.kind == Kind::Stay) {
        hook = &Component::onTriggerStay;
        hookName = "onTriggerStay";
        bit = kHookTriggerStay;
    } else if (e.kind == Kind::Exit) {
        hook = &Component::onTriggerExit;
        hookName = "onTriggerExit";
        bit = kHookTriggerExit;
    }
    const Ref<Collider>& self = sideA ? e.a : e.b;
    const Ref<Collider>& other = sideA ? e.b : e.a;
    const Ref<GameObject>& body = sideA ? e.bodyA : e.bodyB;

    // The first round calls the components on the collider's own object, the second those on its
    // body's object if that is a different one.
    for (int target = 0; target < 2; ++target) {
        // Components may be added while handlers run; the list is read afresh for every call.
        for (std::size_t i = 0;; ++i) {
            if (!stillValid(e)) return;
            // Looked up through the reference for every call, after the validity check, because
            // the previous handler may have destroyed the object.
            GameObject* o = target == 0 ? &self->gameObject() : body.get();
            if (o == nullptr) break;
            // Components whose class lacks the hook are passed over at once: nothing runs meanwhile.
            const auto& components = o->components();
            while (i < components.size() && (components[i]->triggerHooks() & bit) == 0)
                ++i;
            if (i >= components.size()) break;
            Component* c = components[i].get();
            // A component disabled by an earlier handler of the same event gets no call.
            if (!c->isActiveAndEnabled()) continue;
            try {
                (c->*hook)(*other);
            } catch (const std::exception& ex) {
                // One faulty handler must not stop the step; the engine logs and counts it.
                if (c->inScene()) failures_->reportHookError(*c, hookName, ex.what());
            }
        }
    }
}

} // namespace engine
