#pragma once
// The game controller that builds and runs one level.
//
// The callback lists are handed out by reference: subscribers add and remove their entries on
// the list itself. Every list starts with one entry that does nothing, so raising never needs a
// test for emptiness.

#include "Structure/CoreLayer/Helpers/Census.h"
#include "Structure/CoreLayer/Interfaces/Controllers/IAdManager.h"
#include "Structure/CoreLayer/Interfaces/Controllers/IAudioController.h"
#include "Structure/CoreLayer/Interfaces/Controllers/ICameraController.h"
#include "Structure/CoreLayer/Interfaces/Controllers/ILanesController.h"
#include "Structure/CoreLayer/Interfaces/Helpers/IGameObject.h"
#include "Structure/CoreLayer/Interfaces/Objects/IBarrier.h"
#include "Structure/CoreLayer/Interfaces/Objects/IEnemy.h"
#include "Structure/CoreLayer/Interfaces/Objects/IFightingEnemy.h"
#include "Structure/CoreLayer/Interfaces/Objects/ILane.h"
#include "Structure/CoreLayer/Interfaces/Objects/IPlayer.h"
#include "Structure/CoreLayer/Interfaces/Objects/IScene.h"
#include "Structure/CoreLayer/Iterators/IIteratorFactory.h"

#include "engine/Callback.h"
#include "engine/Ref.h"

#include <string>

namespace Structure::CoreLayer::Interfaces::Controllers::GuiControllers {
class IGuiMainController;
}

namespace Structure::CoreLayer::Interfaces::Controllers {

class IGameController : public virtual Helpers::IGameObject {
public:
    template <class T>
    using IteratorFactoryOf = Iterators::IIteratorFactory<engine::Ref<T>>;

    /// The in-game GUI.
    [[nodiscard]] virtual GuiControllers::IGuiMainController* GuiController() const = 0;
    [[nodiscard]] virtual IAudioController* AudioController() const = 0;
    [[nodiscard]] virtual IAdManager* AdManager() const = 0;
    /// The live player car.
    [[nodiscard]] virtual Objects::IPlayer* Player() const = 0;
    /// The current level.
    [[nodiscard]] virtual int Level() const = 0;
    /// Deaths so far in this run.
    [[nodiscard]] virtual int ReviveNumber() const = 0;
    /// Coins per revive: level x 1000.
    [[nodiscard]] virtual int ReviveCost() const = 0;

    // Factories of cursors over the content pools; the controller owns them.
    [[nodiscard]] virtual IteratorFactoryOf<Objects::ILane>* LaneItratorFactory() = 0;
    [[nodiscard]] virtual IteratorFactoryOf<Objects::IBarrier>* BarrierItratorFactory() = 0;
    [[nodiscard]] virtual IteratorFactoryOf<Objects::IEnemy>* EnemiesIteratorFactory() = 0;
    [[nodiscard]] virtual IteratorFactoryOf<Objects::IFightingEnemy>* FightingEnemyIteratorFactory() = 0;
    [[nodiscard]] virtual IteratorFactoryOf<Objects::IScene>* SceneIteratorFactory() = 0;

    [[nodiscard]] virtual ILanesController* LanesController() const = 0;
    [[nodiscard]] virtual ICameraController* CameraController() const = 0;

    /// (reviveCount, isAdsRemoved, costPerRevive)
    virtual engine::CallbackList<int, bool, int>& PlayerKilledObservable() = 0;
    /// (adsRemoved, wonGift, freeOrAdsGift)
    virtual engine::CallbackList<bool, int, int>& GameFinishedObservable() = 0;
    /// (walkedDistance, totalDistance)
    virtual engine::CallbackList<int, int>& DistanceChangedObservable() = 0;
    /// (lastValue, newValue)
    virtual engine::CallbackList<int, int>& CoinsChangedObservable() = 0;
    virtual engine::CallbackList<const std::string&>& RewardedVideoStart() = 0;
    virtual engine::CallbackList<const std::string&>& RewardedVideoReward() = 0;
    virtual engine::ActionList& PlayerRevivedeObservable() = 0;
    virtual engine::ActionList& PlayerWonObservable() = 0;

    /// Change the stored coin count and raise CoinsChangedObservable.
    virtual void IncreaseCoinsCounter(int value) = 0;
    virtual void DecreaseCoinsCounter(int value) = 0;
    /// What happened in this run, for the run report; none where nothing keeps it (test doubles).
    [[nodiscard]] virtual CoreLayer::Helpers::Census* RunCensus() { return nullptr; }
};

} // namespace Structure::CoreLayer::Interfaces::Controllers
