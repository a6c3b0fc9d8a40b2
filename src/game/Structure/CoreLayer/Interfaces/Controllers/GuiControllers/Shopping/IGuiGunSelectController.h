#pragma once
// The shop's gun chooser: offers the selected car's guns on five buttons and tells its list which
// gun is selected.

#include "Structure/CoreLayer/Entities/GunEntity.h"
#include "Structure/CoreLayer/Entities/PlayerEntity.h"

#include "engine/Callback.h"

#include <memory>

namespace Structure::CoreLayer::Interfaces::Controllers::GuiControllers::Shopping {

/// Raised with the gun just selected.
using GunChangedCallback = engine::Callback<std::shared_ptr<Entities::GunEntity>>;

class IGuiGunSelectController {
public:
    virtual ~IGuiGunSelectController() = default;

    /// Offers this car's guns, selects the gun it carries and raises the selection with it.
    virtual void ShowDeafultGun(const std::shared_ptr<Entities::PlayerEntity>& playerEntity) = 0;
    virtual void AddSelectedGunChanged(const GunChangedCallback& action) = 0;
};

} // namespace Structure::CoreLayer::Interfaces::Controllers::GuiControllers::Shopping
