#pragma once
// The game controller: builds one level run and holds it together.
//
// On creation it reads the chosen car and gun, clones them, wires the lanes, the GUI, the camera,
// the scenery, the end and destruction controllers, the audio switch and the explosion pool, each
// found by its tag; before the first frame it starts the generators, asks for the banner, publishes
// the level distance and pauses the run until Start. Every physics step it measures and publishes
// the distance covered. It answers the GUI's buttons (start, pause, resume, the three revives,
// restart, next level, menu, shop, share, review, audio) and the car's killed, won and finish events.
//
// A step of the loading that cannot find what it needs stops the loading; the reason is logged and
// shown to the player (the engine's fatal-message service), and nothing stored is touched.

#include "Structure/CoreLayer/Interfaces/Controllers/IEndController.h"
#include "Structure/CoreLayer/Interfaces/Controllers/IGameController.h"
#include "Structure/CoreLayer/Interfaces/Controllers/IGenerator.h"
#include "Structure/CoreLayer/Interfaces/Controllers/IMainGenerator.h"
#include "Structure/CoreLayer/Iterators/IteratorFactory.h"
#include "Structure/StartupReport.h"

#include "engine/Audio.h"
#include "engine/Callback.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

#include <glm/glm.hpp>

#include <memory>
#include <string>

namespace Structure::CoreLayer::Entities {
class GameTypeEntity;
}
namespace Structure::CoreLayer::Interfaces::Repositories {
class IGameTypeRepository;
}
namespace Structure::CoreLayer::Generators {
class GiftGenerator;
}
namespace Structure::CoreLayer::Interfaces::Helpers {
class IPlayerDistanceBind;
}

namespace Structure::ServiceLayer::LandGame::SharedControllers {

class LandGameController : public engine::Component,
                           public CoreLayer::Interfaces::Controllers::IGameController {
public:
    using IGuiMainController = CoreLayer::Interfaces::Controllers::GuiControllers::IGuiMainController;
    using IPlayer = CoreLayer::Interfaces::Objects::IPlayer;

    LandGameController();
    ~LandGameController() override;

    /// What the level needs of the saved game, as loading reads it: game type 1 at a level from 1
    /// on, and its chosen car and the gun that car carries, each with its template in the content.
    struct ChosenCar {
        std::shared_ptr<CoreLayer::Entities::GameTypeEntity> gameType;
        IPlayer* car = nullptr;
        engine::GameObject* gun = nullptr;
    };
    /// Reads it from the save of the run state at work; throws (saying what is missing) when the
    /// level could not be loaded on it. The save tools check a save with it before it takes the
    /// place of the player's save.
    static ChosenCar FindChosenCar(engine::Resources& resources);

    /// Played when the car crosses the win line (set in content).
    engine::Asset<engine::AudioClip> PlayerWonClip;

    // IGameObject
    [[nodiscard]] engine::GameObject* GetGameObject() const override { return &gameObject(); }

    // IGameController
    [[nodiscard]] IGuiMainController* GuiController() const override { return _guiController.get(); }
    [[nodiscard]] CoreLayer::Interfaces::Controllers::IAudioController* AudioController() const override;
    [[nodiscard]] CoreLayer::Interfaces::Controllers::IAdManager* AdManager() const override {
        return _adManager.get();
    }
    [[nodiscard]] IPlayer* Player() const override { return _player.get(); }
    [[nodiscard]] int Level() const override;
    [[nodiscard]] int ReviveNumber() const override { return _reviveNumber; }
    [[nodiscard]] int ReviveCost() const override;
    IteratorFactoryOf<CoreLayer::Interfaces::Objects::ILane>* LaneItratorFactory() override {
        return &_laneIteratorFactory;
    }
    IteratorFactoryOf<CoreLayer::Interfaces::Objects::IBarrier>* BarrierItratorFactory() override {
        return &_barrierItratorFactory;
    }
    IteratorFactoryOf<CoreLayer::Interfaces::Objects::IEnemy>* EnemiesIteratorFactory() override {
        return &_enemiesIteratorFactory;
    }
    IteratorFactoryOf<CoreLayer::Interfaces::Objects::IFightingEnemy>*
    FightingEnemyIteratorFactory() override {
        return &_fightingEnemiesItratorFactory;
    }
    /// Not supported.
    IteratorFactoryOf<CoreLayer::Interfaces::Objects::IScene>* SceneIteratorFactory() override;
    [[nodiscard]] CoreLayer::Interfaces::Controllers::ILanesController* LanesController() const override {
        return _lanesController.get();
    }
    [[nodiscard]] CoreLayer::Interfaces::Controllers::ICameraController* CameraController() const override {
        return _cameraController.get();
    }

    engine::CallbackList<int, bool, int>& PlayerKilledObservable() override {
        return _playerKilledObservable;
    }
    engine::CallbackList<bool, int, int>& GameFinishedObservable() override {
        return _gameFinishedObservable;
    }
    engine::CallbackList<int, int>& DistanceChangedObservable() override {
        return _distanceChangedObservable;
    }
    engine::CallbackList<int, int>& CoinsChangedObservable() override { return _coinsChangedObservable; }
    engine::CallbackList<const std::string&>& RewardedVideoStart() override { return _rewardedVideoStart; }
    engine::CallbackList<const std::string&>& RewardedVideoReward() override { return _rewardedVideoReward; }
    engine::ActionList& PlayerRevivedeObservable() override { return _playerRevivedeObservable; }
    engine::ActionList& PlayerWonObservable() override { return _playerWonObservable; }

    void IncreaseCoinsCounter(int value) override;
    void DecreaseCoinsCounter(int value) override;
    [[nodiscard]] CoreLayer::Helpers::Census* RunCensus() override { return &_census; }
    [[nodiscard]] const CoreLayer::Helpers::Census& RunCensus() const { return _census; }

    // Read-outs for tests and tools.
    [[nodiscard]] int TotalDistance() const { return _totalDistance; }
    [[nodiscard]] int WalkingDistance() const { return _walkingDistance; }
    [[nodiscard]] int WonGift() const { return _wonGift; }
    [[nodiscard]] int FreeOrAdGift() const { return _freeOrAdGift; }
    [[nodiscard]] const glm::vec3& StartPosition() const { return _startPosition; }
    /// The gift generator of this run (nullptr before the first frame), for run reports.
    [[nodiscard]] const CoreLayer::Generators::GiftGenerator* Gifts() const;
    /// Empty when the run loaded; otherwise what stopped the loading.
    [[nodiscard]] const std::string& LoadError() const { return _loadError; }

    // Button handlers (public so that the GUI lists and tests can call them).
    void startBtnClickedEventHandler();
    void pauseBtnClickedEventHandler();
    void resumeBtnClickedEventHandler();
    void freeReviveBtnClickedEventHandler();
    void adReviveBtnClickedEventHandler();
    void coinReviveBtnClickedEventHandler();
    void nextLevelBtnClickedEventHandler();
    void restartBtnClicked();
    void menuClosedAction();
    void menuBtnAction();
    void shoppingClickedAction();
    void shareBtnClicked();
    void reviewBtnAction();
    void audioBtnAction();
    /// The menu's Exit (offered only where the game may quit): pays the rewards earned, writes the
    /// coins and asks the runner to stop.
    void exitBtnAction();

    void describe(engine::FieldVisitor& v) override;
    void onCreate() override;
    void onStart() override;
    void onFixedUpdate() override;
    /// Leaving the run by any way: the exact coin count is written.
    void onDestroy() override;

private:
    // Loading steps, in their order; runLoadingSteps holds the one table of them.
    struct LoadingStep {
        enum class When { OnCreate, OnStart };
        When when;
        const char* name;
        void (LandGameController::*run)();
    };
    /// Runs the steps of creation or of the start, in table order; false when one failed.
    bool runLoadingSteps(LoadingStep::When when);
    void loadMainPlayer();
    void loadIterators();
    void loadGui();
    void addEventHandlersForGui();
    void loadCameraController();
    void loadSceneController();
    void loadEndController();
    void loadDestructionController();
    void loadAudioController();
    void loadExplosions();
    void loadGenerators();
    void loadAdManager();
    /// Stops the run and tells the player; writes the exception log unless the launcher already has.
    void failLoading(const std::string& step, const std::string& reason,
                     const std::string& title = kSaveNotOpenedTitle, bool logged = false);

    // Car events.
    void playerKilledAction();
    void playerWonAction();
    void gameFinishedAction();
    void rewardVideoRewarded();
    void interstitialOpened();
    void interstitialClosed();
    void showInterstitial();
    void focusLostAction();
    /// Before the run is left for another scene or the process ends: the finish screen pays what
    /// was earned and the exact coin count is written.
    void leaveRun();

    void revive();
    void pause();
    void resume();
    void loadScene(const std::string& name);
    engine::GameObject& findTagged(const std::string& tag) const;

    engine::Ref<IGuiMainController> _guiController;

    engine::CallbackList<int, bool, int> _playerKilledObservable;
    engine::CallbackList<bool, int, int> _gameFinishedObservable;
    engine::CallbackList<int, int> _distanceChangedObservable;
    engine::CallbackList<int, int> _coinsChangedObservable;
    engine::CallbackList<const std::string&> _rewardedVideoStart;
    engine::CallbackList<const std::string&> _rewardedVideoReward;
    engine::ActionList _playerRevivedeObservable;
    engine::ActionList _playerWonObservable;

    engine::Ref<IPlayer> _player;
    engine::Ref<CoreLayer::Interfaces::Controllers::ILanesController> _lanesController;
    CoreLayer::Iterators::IteratorFactory<engine::Ref<CoreLayer::Interfaces::Objects::ILane>>
        _laneIteratorFactory;
    CoreLayer::Iterators::IteratorFactory<engine::Ref<CoreLayer::Interfaces::Objects::IEnemy>>
        _enemiesIteratorFactory;
    CoreLayer::Iterators::IteratorFactory<engine::Ref<CoreLayer::Interfaces::Objects::IFightingEnemy>>
        _fightingEnemiesItratorFactory;
    CoreLayer::Iterators::IteratorFactory<engine::Ref<CoreLayer::Interfaces::Objects::IBarrier>>
        _barrierItratorFactory;
    engine::Ref<CoreLayer::Interfaces::Controllers::IAudioController> _audioController;
    std::shared_ptr<CoreLayer::Interfaces::Repositories::IGameTypeRepository> _gameTypeRepository;
    std::shared_ptr<CoreLayer::Entities::GameTypeEntity> _gameTypeEntity;
    engine::Ref<CoreLayer::Interfaces::Controllers::ICameraController> _cameraController;
    engine::Ref<CoreLayer::Interfaces::Controllers::IEndController> _endController;
    std::unique_ptr<CoreLayer::Interfaces::Controllers::IMainGenerator> _mainGenerator;
    std::unique_ptr<CoreLayer::Interfaces::Controllers::IGenerator> _enemyGenerator;
    std::unique_ptr<CoreLayer::Interfaces::Controllers::IGenerator> _fightingEnemyGenerator;
    std::unique_ptr<CoreLayer::Interfaces::Controllers::IGenerator> _barrierGenerator;
    std::unique_ptr<CoreLayer::Interfaces::Controllers::IGenerator> _giftGenerator;
    int _totalDistance = 0;
    int _walkingDistance = 0;
    glm::vec3 _startPosition{0};
    int _reviveNumber = 0;
    engine::Ref<CoreLayer::Interfaces::Helpers::IPlayerDistanceBind> _destructionController;
    engine::Ref<CoreLayer::Interfaces::Controllers::IAdManager> _adManager;
    int _wonGift = 0;
    int _freeOrAdGift = 0;
    engine::Ref<engine::AudioSource> _unPausedMainAudioSource;

    std::string _loadError;

    // Guards of the run's one-time events.
    bool _carDown = false;               // killed and not revived yet: one death per life
    bool _finished = false;              // the finish line was crossed: the level is raised once
    int _adReviveDeath = 0;              // the death an advertisement revive was asked for
    bool _pausedForInterstitial = false; // an interstitial opened while driving paused the run
    CoreLayer::Helpers::Census _census;
};

} // namespace Structure::ServiceLayer::LandGame::SharedControllers
