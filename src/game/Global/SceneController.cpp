/*
 * Replaces the scenery from two sides: a timed routine clones the next template and clears three
 * part flags, and the per-frame update sets them again, one per leap of this object. All three
 * flags set means that no change is under way, the only state in which the routine draws another
 * piece. StartUpdatingTimer has to run first, since it builds the iterator the routine draws from
 * and puts the first piece on show.
 */
#include "Global/SceneController.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"

#include <glm/glm.hpp>

#include <stdexcept>
#include <vector>

void registerSceneController(engine::ComponentRegistry& types) {
    types.add<SceneController>("SceneController");
}

// Null clears the reference without subscribing; onUpdate then makes no leaps until a player is
// set again.
void SceneController::Player(IPlayer* value) {
    _player.reset(value);
    if (value != nullptr) value->AddWonAction(engine::Action(this, &SceneController::playerWonAction));
}

// A missing path or an empty folder throws before the iterator, the pieces on show or the timer
// are touched, so an earlier start keeps running.
void SceneController::StartUpdatingTimer() {
    // An empty path would name the whole content folder, so it counts as no path at all.
    if (!_scenesPath || _scenesPath->empty()) throw std::invalid_argument(kInvalidScenePath);
    const std::string& path = *_scenesPath;

    std::vector<engine::Ref<IScene>> scenes;
    for (engine::GameObject* sceneTemplate : resources().loadAll(path)) {
        IScene* scene = sceneTemplate->getComponent<IScene>();
        // Kept as an empty entry, so the draw order stays that of the files; drawing it fails.
        if (scene == nullptr)
            engine::log().warn("scenery template '{}' under '{}' has no LandScene", sceneTemplate->name(),
                               path);
        scenes.emplace_back(scene);
    }
    if (scenes.empty()) throw std::runtime_error("no scenery templates under '" + path + "'");

    _sceneIteratorFactory =
        std::make_unique<Structure::CoreLayer::Iterators::IteratorFactory<engine::Ref<IScene>>>();
    _sceneIteratorFactory->Data = std::move(scenes);
    _scenesIterator = _sceneIteratorFactory->CreateShufflingIterator();

    // A restart begins afresh: pieces of an earlier start would otherwise stay on show for good.
    for (engine::Ref<IScene>* live : {&_previousScene, &_currentScene})
        if (IScene* scene = live->get()) engine().destroy(scene->GetGameObject());
    _previousScene.reset();
    // Marks the change as complete: the first leap only moves the object, and the first timer tick
    // is free to bring in a new piece.
    _firstPartUpdated = _secondPartUpdated = _thirdPartUpdated = true;

    _currentScene = cloneScene(_scenesIterator->GetNext());
    _currentScene->ShowFirstPart();
    _currentScene->ShowSecondPart();
    _currentScene->ShowThirdPart();

    // The earlier loop is stopped before its handle is overwritten, so a restart leaves a single
    // loop drawing from the iterator.
    _timerRoutine.stop();
    _timerRoutine = startRoutine(sceneUpdateTimerRoutine());
}

// Only the drawing of new pieces ends here. A change already begun still completes, because
// onUpdate hands over its remaining sections.
void SceneController::StopUpdateingTimer() {
    _timerRoutine.stop();
}

engine::Routine SceneController::sceneUpdateTimerRoutine() {
    for (;;) {
        // The rate is read on each turn, so a new UpdatingRate takes effect from the next wait.
        co_await engine::WaitForSeconds{_scenUpdateRate};
        try {
            if (!_scenesIterator->HasNext()) _scenesIterator->Reset();
            // A tick that finds a change unfinished is dropped, not queued. With a rate of 10, a
            // change begun at 10 s and finished at 22 s skips the tick at 20 s, and the next one
            // begins at about 30 s.
            if (_firstPartUpdated && _secondPartUpdated && _thirdPartUpdated) {
                // Cloned before anything changes, so a broken template leaves the show as it was.
                engine::Ref<IScene> next = cloneScene(_scenesIterator->GetNext());
                _previousScene = _currentScene;
                _currentScene = next;
                _firstPartUpdated = _secondPartUpdated = _thirdPartUpdated = false;
            }
        } catch (const std::exception& e) {
            // One bad piece must not end the scenery changes for the rest of the run.
            engine::log().error("scenery change skipped: {}", e.what());
        }
        co_await engine::WaitForEndOfFrame{};
    }
}

engine::Ref<SceneController::IScene> SceneController::cloneScene(const engine::Ref<IScene>& sceneTemplate) {
    IScene* scene = sceneTemplate.get();
    // Entries that StartUpdatingTimer kept empty are refused here. On a start the error reaches
    // the caller; in the timer routine it is logged and the next tick draws again.
    if (scene == nullptr || scene->GetGameObject() == nullptr)
        throw std::runtime_error("a scenery template under '" + _scenesPath.value_or("") +
                                 "' has no LandScene or was released");
    engine::GameObject& clone = engine().instantiate(*scene->GetGameObject(), &transform());
    IScene* cloned = clone.getComponent<IScene>();
    if (cloned == nullptr)
        throw std::logic_error("the clone of scenery '" + clone.name() + "' lost its LandScene");
    return cloned;
}

void SceneController::onUpdate() {
    IPlayer* player = _player.get();
    if (player == nullptr || _playerWon) return;
    engine::GameObject* car = player->GetGameObject();
    if (car == nullptr) return;

    const glm::vec3 carPosition = car->transform().position();
    const glm::vec3 own = transform().position();
    // The distance counts all three axes, but the leap copies only z. With this object at the
    // origin and the car driving straight along z, the leaps come at about 1500, 3000 and 4500.
    if (glm::distance(carPosition, own) >= _changeDistance) {
        scenePositionUpdated();
        transform().setPosition({own.x, 0, carPosition.z});
    }
}

// Each call hands over at most one section, so a change takes three leaps. The flag is set even
// when a piece is gone, or the change would never finish and the timer could draw no more.
void SceneController::scenePositionUpdated() {
    IScene* previous = _previousScene.get();
    IScene* current = _currentScene.get();
    if (!_firstPartUpdated) {
        if (previous != nullptr) previous->HideFirstPart();
        if (current != nullptr) current->ShowFirstPart();
        _firstPartUpdated = true;
    } else if (!_secondPartUpdated) {
        if (previous != nullptr) previous->HideSecondPart();
        if (current != nullptr) current->ShowSecondPart();
        _secondPartUpdated = true;
    } else if (!_thirdPartUpdated) {
        if (previous != nullptr) previous->HideThirdPart();
        if (current != nullptr) current->ShowThirdPart();
        _thirdPartUpdated = true;
        if (previous != nullptr) engine().destroy(previous->GetGameObject());
    }
}
