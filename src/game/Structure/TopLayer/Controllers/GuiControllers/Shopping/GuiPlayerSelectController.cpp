/*
 * Steps through the cars of one game type and tells its listeners which car is selected.
 * ShowDeafultPlayer has to come first: it takes over the cars, picks the starting one and moves
 * the cursor onto it. After that the two button handlers move the cursor and pass the car they
 * reach to select, which stores it and raises the list.
 */
#include "Structure/TopLayer/Controllers/GuiControllers/Shopping/GuiPlayerSelectController.h"

#include "Structure/ContentFiles.h"

#include "engine/Log.h"
#include "engine/Registry.h"

namespace Structure::TopLayer::Controllers::GuiControllers::Shopping {

GuiPlayerSelectController::GuiPlayerSelectController()
    : _selectedPlayerChangedObservable(engine::Callback<std::shared_ptr<PlayerEntity>>::noop()) {}

// Listeners must be added before this call to hear of the first car, since the selection is raised
// at its end.
void GuiPlayerSelectController::ShowDeafultPlayer(
    const std::shared_ptr<CoreLayer::Entities::GameTypeEntity>& gameTypeEntity) {
    if (!gameTypeEntity) {
        engine::log().error("the car browser on {} was given no game type",
                            Structure::ContentFiles::Object(gameObject()));
        return;
    }
    _players = gameTypeEntity->Players;
    _iteratorFactory.Data = _players;
    _straightIterator = _iteratorFactory.CreateStraightIterator();

    // Without a main car the id searched for is 0; if no car carries it, the first non-null car is
    // shown instead.
    const int chosenId = gameTypeEntity->MainPlayer ? gameTypeEntity->MainPlayer->Id : 0;
    _selectedPlayer = nullptr;
    for (const auto& player : _players) {
        if (player && player->Id == chosenId) {
            _selectedPlayer = player;
            break;
        }
    }
    if (!_selectedPlayer) {
        // The chosen car is not among the cars (or there is none): show the first one there is,
        // rather than nothing.
        for (const auto& player : _players) {
            if (player) {
                _selectedPlayer = player;
                break;
            }
        }
        if (!_selectedPlayer) {
            engine::log().error("the car browser on {}: game type {} has no cars to show",
                                Structure::ContentFiles::Object(gameObject()), gameTypeEntity->Id);
            // Returns without raising, so listeners hear nothing when there is no car.
            return;
        }
        engine::log().warn("the car browser on {}: the chosen car {} is not among the cars of game type {}; "
                           "showing car {}",
                           Structure::ContentFiles::Object(gameObject()), chosenId, gameTypeEntity->Id,
                           _selectedPlayer->Id);
    }
    // The cursor ends right on the selected car, so right and left step from there.
    while (_straightIterator->HasNext()) {
        // With cars 1, 2, 3 and car 2 selected, GetNext yields 1, then 2, and the loop stops; the
        // next step right yields 3.
        const auto player = _straightIterator->GetNext();
        if (player && player->Id == _selectedPlayer->Id) break;
    }
    _selectedPlayerChangedObservable.raise(_selectedPlayer);
}

void GuiPlayerSelectController::select(std::shared_ptr<PlayerEntity> player) {
    // Stored before the raise, so a listener that asks SelectedPlayer already gets the new car.
    _selectedPlayer = std::move(player);
    _selectedPlayerChangedObservable.raise(_selectedPlayer);
}

void GuiPlayerSelectController::RightBtnClicked() {
    // Before ShowDeafultPlayer there is no iterator, and at the last car no next one; either way
    // the click changes nothing and raises nothing.
    if (!_straightIterator || !_straightIterator->HasNext()) return;
    select(_straightIterator->GetNext());
}

void GuiPlayerSelectController::LeftBtnClicked() {
    if (!_straightIterator || !_straightIterator->HasPrevious()) return;
    select(_straightIterator->GetPrevious());
}

void registerGuiPlayerSelectController(engine::ComponentRegistry& types) {
    types.add<GuiPlayerSelectController>("GuiPlayerSelectController",
                                         {{"RightBtnClicked", &GuiPlayerSelectController::RightBtnClicked},
                                          {"LeftBtnClicked", &GuiPlayerSelectController::LeftBtnClicked}});
}

} // namespace Structure::TopLayer::Controllers::GuiControllers::Shopping
