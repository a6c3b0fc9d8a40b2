#pragma once
// The shop's car browser: steps through the cars of the game type with a left and a right button
// and tells its list which car is selected.

#include "Structure/CoreLayer/Entities/GameTypeEntity.h"
#include "Structure/CoreLayer/Entities/PlayerEntity.h"

#include "engine/Callback.h"

#include <memory>

namespace Structure::CoreLayer::Interfaces::Controllers::GuiControllers::Shopping {

/// Raised with the car just selected.
using PlayerChangedCallback = engine::Callback<std::shared_ptr<Entities::PlayerEntity>>;

class IGuiPlayerSelectController {
public:
    virtual ~IGuiPlayerSelectController() = default;

    virtual void AddSelectedPlayerChangedAction(const PlayerChangedCallback& action) = 0;
    /// Takes the game type's cars, selects its chosen car and raises the selection with it.
    virtual void ShowDeafultPlayer(const std::shared_ptr<Entities::GameTypeEntity>& gameTypeEntity) = 0;
};

} // namespace Structure::CoreLayer::Interfaces::Controllers::GuiControllers::Shopping
