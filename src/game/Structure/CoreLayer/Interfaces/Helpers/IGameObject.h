#pragma once
// Anything that plays a part on the road and can hand out its scene object.

namespace engine {
class GameObject;
}

namespace Structure::CoreLayer::Interfaces::Helpers {

class IGameObject {
public:
    virtual ~IGameObject() = default;

    /// The implementer's scene object (position, rotation, tag, activation).
    [[nodiscard]] virtual engine::GameObject* GetGameObject() const = 0;
};

} // namespace Structure::CoreLayer::Interfaces::Helpers
