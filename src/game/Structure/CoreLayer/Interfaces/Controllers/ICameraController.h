#pragma once
// The camera that follows the player's car.

namespace Structure::CoreLayer::Interfaces::Objects {
class IPlayer;
}

namespace Structure::CoreLayer::Interfaces::Controllers {

class IGameController;

class ICameraController {
public:
    virtual ~ICameraController() = default;

    /// Change the camera's offsets from the car.
    virtual void RaiseUp(float value) = 0;
    virtual void RaiseDown(float value) = 0;
    virtual void ZoomIn(float value) = 0;
    virtual void ZoomOut(float value) = 0;

    /// The follow smoothing factor.
    [[nodiscard]] virtual float Smothing() const = 0;
    virtual void Smothing(float value) = 0;

    [[nodiscard]] virtual Objects::IPlayer* Player() const = 0;
    virtual void Player(Objects::IPlayer* value) = 0;
    [[nodiscard]] virtual IGameController* GameFactory() const = 0;
    virtual void GameFactory(IGameController* value) = 0;
};

} // namespace Structure::CoreLayer::Interfaces::Controllers
