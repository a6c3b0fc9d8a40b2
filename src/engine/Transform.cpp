/*
 * Keeps an object's local position, rotation and scale, and derives its world matrix from them and
 * the parent chain only when it is asked for. Setters store the local value and mark the subtree
 * dirty; localToWorld rebuilds on the next read, parents first. The world-space setters convert
 * into the parent's space and go through the local ones. The caches rest on one rule: below a
 * dirty transform everything is dirty. World rotation has its own flag, so moving or scaling does
 * not recompute it. The static functions at the end are plain quaternion arithmetic.
 */
#include "engine/Transform.h"

#include "engine/GameObject.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

// A move alone leaves rotationDirty_ clear, so a rotation that follows it still has to walk down
// although dirty_ is set.
void Transform::markDirty(bool rotationChanged) {
    // A dirty matrix (rotation) means the subtree below has it dirty already.
    if (dirty_ && (!rotationChanged || rotationDirty_)) return;
    dirty_ = true;
    inverseValid_ = false;
    if (rotationChanged) rotationDirty_ = true;
    if (colliders_ != nullptr) notifyColliders();
    for (Transform* c : children_)
        c->markDirty(rotationChanged);
}

void Transform::setLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    // Clearing the flag gets past the early return in markDirty, so this object's own colliders
    // are told of each change even when the matrix was not read in between.
    dirty_ = false;
    markDirty(false);
}
void Transform::setLocalRotation(const glm::quat& q) {
    // mat3_cast gives a pure rotation only for a unit quaternion, so the length is removed here.
    localRotation_ = glm::normalize(q);
    dirty_ = false;
    markDirty();
}
void Transform::setLocalScale(const glm::vec3& s) {
    localScale_ = s;
    dirty_ = false;
    markDirty(false);
}

const glm::mat4& Transform::localToWorld() const {
    if (dirty_) {
        // translate * rotate * scale, built column by column: the same values as the three
        // matrix products, without the multiplications by zero.
        const glm::mat3 r = glm::mat3_cast(localRotation_);
        const glm::mat4 local(glm::vec4(r[0] * localScale_.x, 0), glm::vec4(r[1] * localScale_.y, 0),
                              glm::vec4(r[2] * localScale_.z, 0), glm::vec4(localPosition_, 1));
        if (parent_ != nullptr) {
            // Both are affine (last row 0 0 0 1): the product's terms in that row are zero.
            const glm::mat4& p = parent_->localToWorld();
            for (int c = 0; c < 3; ++c)
                world_[c] = p[0] * local[c][0] + p[1] * local[c][1] + p[2] * local[c][2];
            // Under an unrotated parent at (10, 0, 0) with scale 2, a local position of (1, 0, 0)
            // gives (2, 0, 0) + (10, 0, 0) = (12, 0, 0).
            world_[3] = p[0] * local[3][0] + p[1] * local[3][1] + p[2] * local[3][2] + p[3];
            // The parent's localToWorld() call above has just refreshed its worldRotation_, so the
            // field can be read directly.
            if (rotationDirty_) worldRotation_ = glm::normalize(parent_->worldRotation_ * localRotation_);
        } else {
            world_ = local;
            if (rotationDirty_) worldRotation_ = localRotation_;
        }
        dirty_ = false;
        rotationDirty_ = false;
    }
    return world_;
}

// The matrix is brought up to date before its inverse is taken. A zero scale in the chain makes it
// singular, and no usable inverse exists then.
const glm::mat4& Transform::worldToLocalCached() const {
    const glm::mat4& world = localToWorld();
    if (!inverseValid_) {
        worldInverse_ = glm::inverse(world);
        inverseValid_ = true;
    }
    return worldInverse_;
}

glm::vec3 Transform::position() const {
    return glm::vec3(localToWorld()[3]);
}

glm::quat Transform::rotation() const {
    (void)localToWorld();
    return worldRotation_;
}

// Climbs only to the nearest ancestor whose rotation is current and writes no cache, so
// setRotation needs no matrices.
glm::quat Transform::currentRotation() const {
    // The same sums as localToWorld(), so the result is the one rotation() would give.
    if (!rotationDirty_) return worldRotation_;
    if (parent_ == nullptr) return localRotation_;
    return glm::normalize(parent_->currentRotation() * localRotation_);
}

glm::vec3 Transform::lossyScale() const {
    glm::vec3 s = localScale_;
    for (Transform* p = parent_; p != nullptr; p = p->parent_)
        s *= p->localScale_;
    return s;
}

void Transform::setPosition(const glm::vec3& p) {
    if (parent_ == nullptr) {
        setLocalPosition(p);
    } else {
        setLocalPosition(glm::vec3(parent_->worldToLocalCached() * glm::vec4(p, 1)));
    }
}

void Transform::setRotation(const glm::quat& q) {
    if (parent_ == nullptr) {
        setLocalRotation(q);
    } else {
        // World is parent * local, so the parent is undone on the left: under a parent turned 90
        // degrees about y, a target of 120 about y leaves 30.
        setLocalRotation(glm::inverse(parent_->currentRotation()) * q);
    }
}

void Transform::setPositionAndRotation(const glm::vec3& p, const glm::quat& q) {
    setPosition(p);
    setRotation(q);
}

// A Self delta is turned but not scaled: for an object turned 90 degrees about y, (0, 0, 1) moves
// it one world unit along +x.
void Transform::translate(const glm::vec3& delta, Space space) {
    setPosition(position() + (space == Space::Self ? rotation() * delta : delta));
}

void Transform::rotate(const glm::vec3& axis, float degrees, Space space) {
    rotate(angleAxis(degrees, axis), space);
}

void Transform::rotate(const glm::vec3& eulerDegrees, Space space) {
    rotate(fromEuler(eulerDegrees), space);
}

void Transform::rotate(const glm::quat& q, Space space) {
    if (space == Space::Self) {
        // Multiplying on the right turns about the object's own axes, on the left about the
        // world's.
        setLocalRotation(localRotation_ * q);
    } else {
        setRotation(q * currentRotation());
    }
}

void Transform::rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees) {
    const glm::quat q = angleAxis(degrees, axis);
    // Turns the offset from the point: at (2, 0, 0), 90 degrees about y around (1, 0, 0) takes
    // offset (1, 0, 0) to (0, 0, -1), so the object lands at (1, 0, -1).
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::lookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    const glm::vec3 dir = worldTarget - position();
    // A target closer than about 1e-6 units gives no direction to normalise, so the rotation stays
    // as it is.
    if (glm::dot(dir, dir) < 1e-12f) return;
    setRotation(lookRotation(dir, worldUp));
}

glm::vec3 Transform::transformPoint(const glm::vec3& local) const {
    return glm::vec3(localToWorld() * glm::vec4(local, 1));
}

glm::vec3 Transform::inverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(worldToLocalCached() * glm::vec4(world, 1));
}

Transform& Transform::root() {
    Transform* t = this;
    while (t->parent_ != nullptr)
        t = t->parent_;
    return *t;
}

Transform* Transform::find(const std::string& path) const {
    if (path.empty()) return const_cast<Transform*>(this);
    const auto slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (Transform* c : children_) {
        if (c->owner_->name() == head) {
            if (slash == std::string::npos) return c;
            // A miss goes on to the next sibling, so with two children named "a", "a/b" is found
            // even if only the second has a "b".
            if (Transform* found = c->find(path.substr(slash + 1))) return found;
        }
    }
    return nullptr;
}

// The walk starts at this transform, so it counts as a child of itself.
bool Transform::isChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t != nullptr; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
    owner_->reparent(parent == nullptr ? nullptr : &parent->gameObject(), worldPositionStays);
}

glm::quat Transform::fromEuler(const glm::vec3& d) {
    // Rotations apply about z, then x, then y.
    const glm::vec3 r = glm::radians(d);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::toEuler(const glm::quat& qIn) {
    // Inverse of fromEuler (y * x * z order), angles in 0..360.
    const glm::quat q = glm::normalize(qIn);
    const glm::mat3 m = glm::toMat3(q);
    // m = Ry * Rx * Rz; m[2][1] is row 1 of column 2 = -sin(x)
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y = 0;
    float z = 0;
    if (std::abs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = ±90 degrees y and z turn about the same axis, so z stays 0 and y takes the
        // whole turn: (90, 30, 10) reads back as (90, 20, 0).
        y = std::atan2(-m[0][2], m[0][0]);
    }
    auto wrap = [](float deg) {
        deg = std::fmod(deg, 360.0f);
        if (deg < 0) deg += 360.0f;
        // Rounding can turn a tiny negative angle into almost 360: -0.0001 becomes 359.9999 and is
        // snapped to 0.
        if (deg >= 359.9995f) deg = 0;
        return deg;
    };
    return {wrap(glm::degrees(x)), wrap(glm::degrees(y)), wrap(glm::degrees(z))};
}

glm::quat Transform::lookRotation(const glm::vec3& forwardIn, const glm::vec3& up) {
    const glm::vec3 f = glm::normalize(forwardIn);
    glm::vec3 r = glm::cross(up, f);
    // With `up` parallel to the view direction the cross product vanishes, so z stands in for it,
    // and the x axis if the direction lies along z too.
    if (glm::dot(r, r) < 1e-12f) r = glm::cross(glm::vec3(0, 0, 1), f);
    if (glm::dot(r, r) < 1e-12f) r = glm::vec3(1, 0, 0);
    r = glm::normalize(r);
    const glm::vec3 u = glm::cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(r, u, f)));
}

glm::quat Transform::slerp(const glm::quat& a, const glm::quat& b, float t) {
    return glm::normalize(glm::slerp(a, b, std::clamp(t, 0.0f, 1.0f)));
}

glm::quat Transform::lerp(const glm::quat& a, const glm::quat& b, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // b and -b are the same rotation; the sign nearer to a makes the blend go the short way round.
    glm::quat bb = glm::dot(a, b) < 0 ? -b : b;
    return glm::normalize(glm::quat(a.w + (bb.w - a.w) * t, a.x + (bb.x - a.x) * t, a.y + (bb.y - a.y) * t,
                                    a.z + (bb.z - a.z) * t));
}

glm::quat Transform::angleAxis(float degrees, const glm::vec3& axis) {
    return glm::angleAxis(glm::radians(degrees), glm::normalize(axis));
}

float Transform::angle(const glm::quat& a, const glm::quat& b) {
    // The absolute value treats q and -q as equal, keeping the result within 0..180, and the cap
    // stops rounding from pushing acos out of its domain.
    const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

glm::quat Transform::rotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees) {
    const float total = angle(from, to);
    if (total <= 1e-4f) return to;
    // With 90 degrees to go and a limit of 30, t is 1/3; a limit of 120 is cut to 1, so the turn
    // does not overshoot.
    return slerp(from, to, std::min(1.0f, maxDegrees / total));
}

} // namespace engine
