#pragma once
// The scenery scheduler. It keeps one scenery piece on show as a child of its own object and,
// each time the player is _changeDistance from it, moves itself (and so the piece) up to the
// player's z. Every UpdatingRate seconds of game time it brings in a piece drawn at random, but
// only once the previous change has finished; the new piece's sections replace the old piece's
// one per leap, and the old piece is destroyed with its third section. After the win line the
// leaps stop, so the player drives away from the scenery towards the finish.

#include "Structure/CoreLayer/Interfaces/Controllers/IGameController.h"
#include "Structure/CoreLayer/Interfaces/Controllers/ISceneController.h"
#include "Structure/CoreLayer/Interfaces/Objects/IPlayer.h"
#include "Structure/CoreLayer/Interfaces/Objects/IScene.h"
#include "Structure/CoreLayer/Iterators/IIterator.h"
#include "Structure/CoreLayer/Iterators/IteratorFactory.h"

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <memory>
#include <optional>
#include <string>

class SceneController : public engine::Component,
                        public virtual Structure::CoreLayer::Interfaces::Controllers::ISceneController {
public:
    using IScene = Structure::CoreLayer::Interfaces::Objects::IScene;
    using IPlayer = Structure::CoreLayer::Interfaces::Objects::IPlayer;
    using IGameController = Structure::CoreLayer::Interfaces::Controllers::IGameController;

    /// The message of the error StartUpdatingTimer raises without a scenes path.
    static constexpr const char* kInvalidScenePath = "invalid scene path ";

    SceneController() = default;

    [[nodiscard]] IGameController* GameFactory() const override { return _gameFactory.get(); }
    void GameFactory(IGameController* value) override { _gameFactory.reset(value); }
    [[nodiscard]] IPlayer* Player() const override { return _player.get(); }
    /// Also subscribes to the player's win, which ends the leaps.
    void Player(IPlayer* value) override;
    void ScenesPath(const std::string& value) override { _scenesPath = value; }
    [[nodiscard]] float UpdatingRate() const override { return _scenUpdateRate; }
    void UpdatingRate(float value) override { _scenUpdateRate = value; }

    /// Loads the scenery templates under the scenes path, shows a clone of the first one drawn
    /// with all its sections, and (re)starts the timer. Throws std::invalid_argument with
    /// kInvalidScenePath when no path was set, and std::runtime_error when the path holds no
    /// usable template.
    void StartUpdatingTimer() override;
    void StopUpdateingTimer() override;

    /// The piece being brought in (the only one between changes) and the one it replaces.
    [[nodiscard]] IScene* CurrentScene() const { return _currentScene.get(); }
    [[nodiscard]] IScene* PreviousScene() const { return _previousScene.get(); }

    void onUpdate() override;

private:
    engine::Routine sceneUpdateTimerRoutine();
    /// Hands the next section of the change over from the previous piece to the current one.
    void scenePositionUpdated();
    /// A clone of the template as a child of this object, or an error naming what is wrong.
    engine::Ref<IScene> cloneScene(const engine::Ref<IScene>& sceneTemplate);
    void playerWonAction() { _playerWon = true; }

    engine::Ref<IGameController> _gameFactory;
    engine::Ref<IPlayer> _player;
    std::unique_ptr<Structure::CoreLayer::Iterators::IteratorFactory<engine::Ref<IScene>>>
        _sceneIteratorFactory;
    std::unique_ptr<Structure::CoreLayer::Iterators::IIterator<engine::Ref<IScene>>> _scenesIterator;
    float _changeDistance = 1500;
    std::optional<std::string> _scenesPath;
    engine::Ref<IScene> _currentScene;
    engine::Ref<IScene> _previousScene;
    float _scenUpdateRate = 0;
    bool _firstPartUpdated = true;
    bool _secondPartUpdated = true;
    bool _thirdPartUpdated = true;
    bool _playerWon = false;

    engine::RoutineHandle _timerRoutine;
};
