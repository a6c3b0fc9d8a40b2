#pragma once
// Stand-ins for the game's objects, for tests and the level benchmark: the stubs of the car
// contracts, one car, one game controller and one ad manager. Each records what it was asked and
// is configured through public fields; the controller's callback lists start with a no-op entry,
// as the real controller's do.

#include "Structure/CoreLayer/Interfaces/Controllers/IAdManager.h"
#include "Structure/CoreLayer/Interfaces/Controllers/IGameController.h"
#include "Structure/CoreLayer/Interfaces/NotImplementedError.h"
#include "Structure/CoreLayer/Interfaces/Objects/IPlayer.h"
#include "Structure/CoreLayer/Iterators/IteratorFactory.h"

#include "engine/Callback.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Registry.h"
#include "engine/Time.h"

#include <glm/glm.hpp>

#include <stdexcept>
#include <string>
#include <vector>

namespace game_support {

namespace Interfaces = Structure::CoreLayer::Interfaces;
namespace Helpers = Structure::CoreLayer::Interfaces::Helpers;
namespace Objects = Structure::CoreLayer::Interfaces::Objects;
namespace Controllers = Structure::CoreLayer::Interfaces::Controllers;

/// Speeds and lane changes that nothing here asks for (lane changes are not implemented, as for
/// the enemies).
class NavigatableStub : public virtual Helpers::INavigatable {
public:
    [[nodiscard]] float InitialSpeed() const override { return 0; }
    void InitialSpeed(float /*value*/) override {}
    [[nodiscard]] float RegularSpeed() const override { return 0; }
    void RegularSpeed(float /*value*/) override {}
    [[nodiscard]] float CurrentSpeed() const override { return 0; }
    [[nodiscard]] float MaxSpeed() const override { return 0; }
    void MaxSpeed(float /*value*/) override {}
    [[nodiscard]] float SuperMaxSpeed() const override { return 0; }
    void SuperMaxSpeed(float /*value*/) override {}
    void TurnLeft() override { throw Interfaces::NotImplementedError(); }
    void TurnRight() override { throw Interfaces::NotImplementedError(); }
    void Accelerate(float /*speed*/, float /*seconds*/, const engine::Action& /*after*/) override {}
    [[nodiscard]] bool CanAccelerate() const override { return false; }
};

class FlayableStub : public virtual Helpers::IFlayable {
public:
    void Flay(float /*seconds*/) override {}
    void Land(float /*seconds*/) override {}
    [[nodiscard]] bool CanFlay() const override { return false; }
    [[nodiscard]] bool CanLand() const override { return false; }
    void AddAfterFlayingAction(const engine::Action& /*action*/) override {}
    void RemoveAfterFlayingAction(const engine::Action& /*action*/) override {}
    void AddAfterLandingAction(const engine::Action& /*action*/) override {}
    void RemoveAfterLandingAction(const engine::Action& /*action*/) override {}
};

class HealthStub : public virtual Helpers::IHealthChangable {
public:
    void IncreaseHealth(float /*value*/) override {}
    void DecreaseHealth(float /*value*/) override {}
};

/// The player's car as the generators, the scenery, the camera, the distance-bound controllers
/// and the GUI see it: it drives straight along z at `Speed` units per second (one physics step at
/// a time) or is moved by hand, records the game time of every lane change, and keeps a working
/// won list.
class StandInCar final : public engine::Component,
                         public NavigatableStub,
                         public FlayableStub,
                         public HealthStub,
                         public virtual Objects::IPlayer {
public:
    /// Units per second along z.
    float Speed = 0;
    /// While set, asking for the car's scene object fails, as a car in a broken state might.
    bool failing = false;
    std::vector<double> leftTurns, rightTurns;
    int wonActionsAdded = 0;

    void describe(engine::FieldVisitor& v) override { v.field("Speed", Speed); }
    void onFixedUpdate() override {
        if (Speed != 0)
            transform().translate(glm::vec3(0, 0, Speed * static_cast<float>(engine::Time::deltaTime())),
                                  engine::Space::World);
    }
    void moveTo(const glm::vec3& position) { transform().setPosition(position); }
    void win() { _won.raise(); }

    void TurnLeft() override { leftTurns.push_back(engine::Time::time()); }
    void TurnRight() override { rightTurns.push_back(engine::Time::time()); }

    [[nodiscard]] engine::GameObject* GetGameObject() const override {
        if (failing) throw std::runtime_error("the car is in a broken state");
        return &gameObject();
    }
    [[nodiscard]] bool CanDestroy() const override { return true; }
    void CanDestroy(bool /*value*/) override {}
    void Destroy(bool /*explosion*/) override {}
    void Revive() override {}
    [[nodiscard]] int PositionIndex() const override { return 2; }
    void PositionIndex(int /*value*/) override {}
    [[nodiscard]] Controllers::IGameController* GameFactory() const override { return nullptr; }
    void GameFactory(Controllers::IGameController* /*value*/) override {}
    void AddKilledAction(const engine::Action& /*action*/) override {}
    void AddWonAction(const engine::Action& action) override {
        ++wonActionsAdded;
        _won.add(action);
    }
    void AddFinishAction(const engine::Action& /*action*/) override {}
    void PlayerISWon() override { win(); }
    void PlayerIsFinish() override {}
    void Move(float /*seconds*/) override {}
    void Stop(float /*seconds*/, const engine::Action& /*action*/) override {}

private:
    engine::ActionList _won{engine::Action::noop()};
};

/// Keeps the last rewarded-video request; startVideo() plays the part of the video starting.
class HeldAdManager : public engine::Component, public Controllers::IAdManager {
public:
    int rewardRequests = 0;
    int interstitialRequests = 0;
    engine::Action opened, closed, rewarded;

    void ShowBanner(const engine::Action& /*bannerShowed*/) override {}
    void ShowInterstitial(const engine::Action& /*opened*/, const engine::Action& /*closed*/) override {
        ++interstitialRequests;
    }
    void ShowRewardVideo(const engine::Action& o, const engine::Action& c, const engine::Action& r) override {
        ++rewardRequests;
        opened = o;
        closed = c;
        rewarded = r;
    }
    void startVideo() const { opened(); }
    void finishVideo() const {
        rewarded();
        closed();
    }
};

/// The game controller, configured through its fields: the car it hands out (any IPlayer), the
/// lanes controller and lane iterators, the ad manager, the level and the coins. When
/// `reportDistance` is set, every physics step raises DistanceChangedObservable(walked,
/// totalDistance) with the car's straight-line distance from where it stood at the first step.
/// Iterator factories it does not hold are not implemented.
class StandInGameController final : public engine::Component, public virtual Controllers::IGameController {
public:
    engine::Ref<Objects::IPlayer> player;
    engine::Ref<Controllers::ILanesController> lanesController;
    /// Handed out by LaneItratorFactory once its Data is set (not implemented until then).
    Structure::CoreLayer::Iterators::IteratorFactory<engine::Ref<Objects::ILane>> laneIterators;
    engine::Ref<Controllers::IAdManager> adManager;
    int level = 1;
    bool reportDistance = false;
    int totalDistance = 0;
    int coins = 0;
    /// Every IncreaseCoinsCounter value, in order.
    std::vector<int> coinIncreases;

    void describe(engine::FieldVisitor& v) override {
        v.field("player", player);
        v.field("lanesController", lanesController);
        v.field("adManager", adManager);
        v.field("level", level);
        v.field("reportDistance", reportDistance);
        v.field("totalDistance", totalDistance);
    }

    void onFixedUpdate() override {
        if (!reportDistance || !player) return;
        const glm::vec3 at = player->GetGameObject()->transform().position();
        if (!distanceStarted_) {
            distanceStart_ = at;
            distanceStarted_ = true;
        }
        _distance.raise(static_cast<int>(glm::distance(distanceStart_, at)), totalDistance);
    }

    [[nodiscard]] engine::GameObject* GetGameObject() const override { return &gameObject(); }
    [[nodiscard]] Controllers::GuiControllers::IGuiMainController* GuiController() const override {
        return nullptr;
    }
    [[nodiscard]] Controllers::IAudioController* AudioController() const override { return nullptr; }
    [[nodiscard]] Controllers::IAdManager* AdManager() const override { return adManager.get(); }
    [[nodiscard]] Objects::IPlayer* Player() const override { return player.get(); }
    [[nodiscard]] int Level() const override { return level; }
    [[nodiscard]] int ReviveNumber() const override { return 0; }
    [[nodiscard]] int ReviveCost() const override { return level * 1000; }
    IteratorFactoryOf<Objects::ILane>* LaneItratorFactory() override {
        if (!laneIterators.Data) throw Interfaces::NotImplementedError();
        return &laneIterators;
    }
    IteratorFactoryOf<Objects::IBarrier>* BarrierItratorFactory() override {
        throw Interfaces::NotImplementedError();
    }
    IteratorFactoryOf<Objects::IEnemy>* EnemiesIteratorFactory() override {
        throw Interfaces::NotImplementedError();
    }
    IteratorFactoryOf<Objects::IFightingEnemy>* FightingEnemyIteratorFactory() override {
        throw Interfaces::NotImplementedError();
    }
    IteratorFactoryOf<Objects::IScene>* SceneIteratorFactory() override {
        throw Interfaces::NotImplementedError();
    }
    [[nodiscard]] Controllers::ILanesController* LanesController() const override {
        return lanesController.get();
    }
    [[nodiscard]] Controllers::ICameraController* CameraController() const override { return nullptr; }

    engine::CallbackList<int, bool, int>& PlayerKilledObservable() override { return _killed; }
    engine::CallbackList<bool, int, int>& GameFinishedObservable() override { return _finished; }
    engine::CallbackList<int, int>& DistanceChangedObservable() override { return _distance; }
    engine::CallbackList<int, int>& CoinsChangedObservable() override { return _coins; }
    engine::CallbackList<const std::string&>& RewardedVideoStart() override { return _videoStart; }
    engine::CallbackList<const std::string&>& RewardedVideoReward() override { return _videoReward; }
    engine::ActionList& PlayerRevivedeObservable() override { return _revived; }
    engine::ActionList& PlayerWonObservable() override { return _won; }

    void IncreaseCoinsCounter(int value) override {
        coinIncreases.push_back(value);
        setCoins(coins + value);
    }
    void DecreaseCoinsCounter(int value) override { setCoins(coins - value); }
    void setCoins(int value) {
        const int last = coins;
        coins = value;
        _coins.raise(last, value);
    }
    /// Coins paid through IncreaseCoinsCounter so far.
    [[nodiscard]] int paid() const {
        int sum = 0;
        for (int v : coinIncreases)
            sum += v;
        return sum;
    }

private:
    engine::CallbackList<int, bool, int> _killed{engine::Callback<int, bool, int>::noop()};
    engine::CallbackList<bool, int, int> _finished{engine::Callback<bool, int, int>::noop()};
    engine::CallbackList<int, int> _distance{engine::Callback<int, int>::noop()};
    engine::CallbackList<int, int> _coins{engine::Callback<int, int>::noop()};
    engine::CallbackList<const std::string&> _videoStart{engine::Callback<const std::string&>::noop()};
    engine::CallbackList<const std::string&> _videoReward{engine::Callback<const std::string&>::noop()};
    engine::ActionList _revived{engine::Action::noop()};
    engine::ActionList _won{engine::Action::noop()};
    bool distanceStarted_ = false;
    glm::vec3 distanceStart_{0};
};

inline const engine::ComponentRegistration<StandInCar> kStandInCarReg{"StandInCar"};
inline const engine::ComponentRegistration<StandInGameController> kStandInGameControllerReg{
    "StandInGameController"};

} // namespace game_support
