#pragma once
// The shop's car browser. A straight cursor over the game type's cars (ascending id) stands on the
// selected car; right and left step from there and stop at the ends (no wrapping).

#include "Structure/CoreLayer/Entities/GameTypeEntity.h"
#include "Structure/CoreLayer/Entities/PlayerEntity.h"
#include "Structure/CoreLayer/Interfaces/Controllers/GuiControllers/Shopping/IGuiPlayerSelectController.h"
#include "Structure/CoreLayer/Iterators/IIterator.h"
#include "Structure/CoreLayer/Iterators/IteratorFactory.h"

#include "engine/Callback.h"
#include "engine/GameObject.h"

#include <memory>
#include <vector>

namespace Structure::TopLayer::Controllers::GuiControllers::Shopping {

class GuiPlayerSelectController
    : public engine::Component,
      public CoreLayer::Interfaces::Controllers::GuiControllers::Shopping::IGuiPlayerSelectController {
public:
    using PlayerEntity = CoreLayer::Entities::PlayerEntity;
    using PlayerChangedCallback =
        CoreLayer::Interfaces::Controllers::GuiControllers::Shopping::PlayerChangedCallback;

    GuiPlayerSelectController();
    /// A copy starts with no cars and an empty list.

    void AddSelectedPlayerChangedAction(const PlayerChangedCallback& action) override {
        _selectedPlayerChangedObservable.add(action);
    }
    void
    ShowDeafultPlayer(const std::shared_ptr<CoreLayer::Entities::GameTypeEntity>& gameTypeEntity) override;

    // Button handlers.
    void RightBtnClicked();
    void LeftBtnClicked();

    // Read-outs for the screen and tests.
    [[nodiscard]] const std::shared_ptr<PlayerEntity>& SelectedPlayer() const { return _selectedPlayer; }
    [[nodiscard]] bool HasNext() const { return _straightIterator && _straightIterator->HasNext(); }
    [[nodiscard]] bool HasPrevious() const { return _straightIterator && _straightIterator->HasPrevious(); }

private:
    void select(std::shared_ptr<PlayerEntity> player);

    engine::CallbackList<std::shared_ptr<PlayerEntity>> _selectedPlayerChangedObservable;
    CoreLayer::Iterators::IteratorFactory<std::shared_ptr<PlayerEntity>> _iteratorFactory;
    std::unique_ptr<CoreLayer::Iterators::IIterator<std::shared_ptr<PlayerEntity>>> _straightIterator;
    std::vector<std::shared_ptr<PlayerEntity>> _players;
    std::shared_ptr<PlayerEntity> _selectedPlayer;
};

} // namespace Structure::TopLayer::Controllers::GuiControllers::Shopping
