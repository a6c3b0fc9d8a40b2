#pragma once
// Schedules the scenery pieces that leapfrog along the road.

#include <string>

namespace Structure::CoreLayer::Interfaces::Objects {
class IPlayer;
}

namespace Structure::CoreLayer::Interfaces::Controllers {

class IGameController;

class ISceneController {
public:
    virtual ~ISceneController() = default;

    [[nodiscard]] virtual IGameController* GameFactory() const = 0;
    virtual void GameFactory(IGameController* value) = 0;
    [[nodiscard]] virtual Objects::IPlayer* Player() const = 0;
    virtual void Player(Objects::IPlayer* value) = 0;
    /// The resource path of the scenery templates (write only).
    virtual void ScenesPath(const std::string& value) = 0;
    /// Seconds between updates.
    [[nodiscard]] virtual float UpdatingRate() const = 0;
    virtual void UpdatingRate(float value) = 0;
    virtual void StartUpdatingTimer() = 0;
    virtual void StopUpdateingTimer() = 0;
};

} // namespace Structure::CoreLayer::Interfaces::Controllers
