#pragma once
// The shop's gun chooser: five buttons over a snapshot of the shown car's gun list. Showing a car
// selects the gun it carries (its separately read main gun, not a list element); button N selects
// element N-1 of the list. A button past the end of a shorter list does nothing (the screen hides it).

#include "Structure/CoreLayer/Entities/GunEntity.h"
#include "Structure/CoreLayer/Entities/PlayerEntity.h"
#include "Structure/CoreLayer/Interfaces/Controllers/GuiControllers/Shopping/IGuiGunSelectController.h"

#include "engine/Callback.h"
#include "engine/GameObject.h"

#include <memory>
#include <vector>

namespace Structure::TopLayer::Controllers::GuiControllers::Shopping {

class GuiGunSelectController
    : public engine::Component,
      public CoreLayer::Interfaces::Controllers::GuiControllers::Shopping::IGuiGunSelectController {
public:
    using GunEntity = CoreLayer::Entities::GunEntity;
    using PlayerEntity = CoreLayer::Entities::PlayerEntity;
    using GunChangedCallback =
        CoreLayer::Interfaces::Controllers::GuiControllers::Shopping::GunChangedCallback;

    static constexpr int kButtons = 5;

    GuiGunSelectController();

    void ShowDeafultGun(const std::shared_ptr<PlayerEntity>& playerEntity) override;
    void AddSelectedGunChanged(const GunChangedCallback& action) override {
        _selectedGunChangedObservable.add(action);
    }

    // Button handlers.
    void GunBtn1Clicked() { gunBtnClicked(1); }
    void GunBtn2Clicked() { gunBtnClicked(2); }
    void GunBtn3Clicked() { gunBtnClicked(3); }
    void GunBtn4Clicked() { gunBtnClicked(4); }
    void GunBtn5Clicked() { gunBtnClicked(5); }

    [[nodiscard]] const std::shared_ptr<GunEntity>& SelectedGun() const { return _gunEntity; }
    /// The guns the buttons offer, in button order.
    [[nodiscard]] const std::vector<std::shared_ptr<GunEntity>>& GunsList() const { return _gunsList; }

private:
    void gunBtnClicked(int number);

    engine::CallbackList<std::shared_ptr<GunEntity>> _selectedGunChangedObservable;
    std::shared_ptr<GunEntity> _gunEntity;
    std::shared_ptr<PlayerEntity> _playerEntity;
    std::vector<std::shared_ptr<GunEntity>> _gunsList;
};

} // namespace Structure::TopLayer::Controllers::GuiControllers::Shopping
