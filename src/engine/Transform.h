#pragma once
// Position, rotation and scale of a scene object, local to its parent.
//
// Axes: x lateral (right on screen), y up, z forward along the road; a left-handed frame, so a
// positive rotation about y turns forward (0,0,1) towards right (1,0,0). Angles in the API are
// degrees. World values are cached and recomputed only after a change up the parent chain.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <string>
#include <vector>

namespace engine {

class Collider;
class GameObject;

enum class Space { Self, World };

class Transform {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    [[nodiscard]] GameObject& gameObject() const { return *owner_; }

    // Local values (relative to the parent).
    [[nodiscard]] const glm::vec3& localPosition() const { return localPosition_; }
    [[nodiscard]] const glm::quat& localRotation() const { return localRotation_; }
    [[nodiscard]] const glm::vec3& localScale() const { return localScale_; }
    void setLocalPosition(const glm::vec3& p);
    void setLocalRotation(const glm::quat& q);
    void setLocalScale(const glm::vec3& s);
    void setLocalEulerAngles(const glm::vec3& degrees) { setLocalRotation(fromEuler(degrees)); }
    [[nodiscard]] glm::vec3 localEulerAngles() const { return toEuler(localRotation_); }

    // World values.
    [[nodiscard]] glm::vec3 position() const;
    [[nodiscard]] glm::quat rotation() const;
    [[nodiscard]] glm::vec3 lossyScale() const;
    void setPosition(const glm::vec3& p);
    void setRotation(const glm::quat& q);
    void setPositionAndRotation(const glm::vec3& p, const glm::quat& q);
    [[nodiscard]] glm::vec3 eulerAngles() const { return toEuler(rotation()); }
    void setEulerAngles(const glm::vec3& degrees) { setRotation(fromEuler(degrees)); }
    [[nodiscard]] const glm::mat4& localToWorld() const;
    [[nodiscard]] glm::mat4 worldToLocal() const { return worldToLocalCached(); }

    [[nodiscard]] glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    [[nodiscard]] glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    [[nodiscard]] glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }

    void translate(const glm::vec3& delta, Space space = Space::Self);
    /// Turns by `degrees` about `axis` (in local or world axes).
    void rotate(const glm::vec3& axis, float degrees, Space space = Space::Self);
    void rotate(const glm::vec3& eulerDegrees, Space space = Space::Self);
    /// Turns by a rotation built beforehand (one kept across frames saves building it again).
    void rotate(const glm::quat& turn, Space space = Space::Self);
    /// Turns about a world axis through a world point, moving the position too.
    void rotateAround(const glm::vec3& point, const glm::vec3& axis, float degrees);
    /// Turns so that forward points at the target.
    void lookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
    void lookAt(const Transform& target) { lookAt(target.position()); }

    [[nodiscard]] glm::vec3 transformPoint(const glm::vec3& local) const;
    [[nodiscard]] glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
    [[nodiscard]] glm::vec3 transformDirection(const glm::vec3& local) const { return rotation() * local; }

    // Hierarchy.
    [[nodiscard]] Transform* parent() const { return parent_; }
    [[nodiscard]] Transform& root();
    [[nodiscard]] const std::vector<Transform*>& children() const { return children_; }
    [[nodiscard]] std::size_t childCount() const { return children_.size(); }
    [[nodiscard]] Transform* child(std::size_t i) const { return children_.at(i); }
    /// The descendant at a relative path of names ("Turret/Barrel"), or nullptr.
    [[nodiscard]] Transform* find(const std::string& path) const;
    [[nodiscard]] bool isChildOf(const Transform& ancestor) const;
    /// Moves this object under a new parent (nullptr: to the scene root). With worldPositionStays
    /// the world position and rotation are kept, otherwise the local values are.
    void setParent(Transform* parent, bool worldPositionStays = true);

    // Rotation helpers in degrees, y-up left-handed frame.
    static glm::quat fromEuler(const glm::vec3& degrees);
    static glm::vec3 toEuler(const glm::quat& q);
    static glm::quat lookRotation(const glm::vec3& forward, const glm::vec3& up = glm::vec3(0, 1, 0));
    static glm::quat slerp(const glm::quat& a, const glm::quat& b, float t);
    static glm::quat lerp(const glm::quat& a, const glm::quat& b, float t);
    static glm::quat angleAxis(float degrees, const glm::vec3& axis);
    static float angle(const glm::quat& a, const glm::quat& b);
    static glm::quat rotateTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);

private:
    friend class GameObject;
    friend class Engine;
    friend class Physics;
    /// Marks the world values of this subtree stale: the matrix always, the rotation too unless
    /// only positions or scales changed (a move leaves every world rotation below as it was).
    void markDirty(bool rotationChanged = true);
    /// The world rotation without building the world matrix (what localToWorld() would cache), for
    /// turns that change it straight away.
    [[nodiscard]] glm::quat currentRotation() const;
    /// Tells the physics that the colliders on this object have moved (defined with the physics).
    void notifyColliders();
    /// The inverse of the world matrix, kept until the world matrix changes: the children placed
    /// in world space under a parent that stays (coins in their group) share their parent's.
    [[nodiscard]] const glm::mat4& worldToLocalCached() const;

    GameObject* owner_;
    glm::vec3 localPosition_{0};
    glm::quat localRotation_{1, 0, 0, 0};
    glm::vec3 localScale_{1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    mutable glm::mat4 world_{1};
    mutable glm::quat worldRotation_{1, 0, 0, 0};
    mutable glm::mat4 worldInverse_{1};
    // world_ is stale; worldRotation_ is stale (only ever with world_); worldInverse_ is current.
    mutable bool dirty_ = true;
    mutable bool rotationDirty_ = true;
    mutable bool inverseValid_ = false;
    // The colliders of this object taking part in the physics, linked through the colliders. The
    // physics recomputes their bounds only after their world transform changed.
    Collider* colliders_ = nullptr;
};

} // namespace engine
