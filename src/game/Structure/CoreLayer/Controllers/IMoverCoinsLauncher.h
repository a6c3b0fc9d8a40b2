#pragma once
// Launches a group of coins towards a target.

namespace engine {
class GameObject;
}

namespace Structure::CoreLayer::Controllers {

class IMoverCoinsLauncher {
public:
    virtual ~IMoverCoinsLauncher() = default;

    [[nodiscard]] virtual engine::GameObject* Target() const = 0;
    virtual void Target(engine::GameObject* value) = 0;
    virtual void Launch(engine::GameObject* target) = 0;
    virtual void Launch() = 0;
};

} // namespace Structure::CoreLayer::Controllers
