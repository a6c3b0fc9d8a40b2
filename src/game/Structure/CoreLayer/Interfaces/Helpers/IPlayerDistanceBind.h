#pragma once
// An object that keeps itself a fixed z distance from the player's car once bound.

namespace Structure::CoreLayer::Interfaces::Controllers {
class IGameController;
}

namespace Structure::CoreLayer::Interfaces::Helpers {

class IPlayerDistanceBind {
public:
    virtual ~IPlayerDistanceBind() = default;

    /// Must be set before BindWithPlayer.
    [[nodiscard]] virtual Controllers::IGameController* GameController() const = 0;
    virtual void GameController(Controllers::IGameController* value) = 0;

    /// From now on the object stays at (own x, own y, player z + Distance).
    virtual void BindWithPlayer() = 0;

    /// The z offset from the player: positive ahead, negative behind.
    [[nodiscard]] virtual float Distance() const = 0;
    virtual void Distance(float value) = 0;
};

} // namespace Structure::CoreLayer::Interfaces::Helpers
