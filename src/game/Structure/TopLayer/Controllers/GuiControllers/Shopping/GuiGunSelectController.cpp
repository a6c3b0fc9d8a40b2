/*
 * Keeps the shown car's gun list and reports the selected gun to the listeners. ShowDeafultGun
 * must run first, as it fills the list that the button handlers index.
 */
#include "Structure/TopLayer/Controllers/GuiControllers/Shopping/GuiGunSelectController.h"

#include "engine/Log.h"
#include "engine/Registry.h"

namespace Structure::TopLayer::Controllers::GuiControllers::Shopping {

GuiGunSelectController::GuiGunSelectController()
    : _selectedGunChangedObservable(engine::Callback<std::shared_ptr<GunEntity>>::noop()) {}

void GuiGunSelectController::ShowDeafultGun(const std::shared_ptr<PlayerEntity>& playerEntity) {
    _playerEntity = playerEntity;
    // Without a car the selection and the list are emptied and nothing is raised, so listeners
    // must clear their own gun.
    if (!playerEntity) {
        _gunEntity = nullptr;
        _gunsList.clear();
        return;
    }
    _gunEntity = playerEntity->MainGun;
    _gunsList = playerEntity->GunsList;
    _selectedGunChangedObservable.raise(_gunEntity);
}

void GuiGunSelectController::gunBtnClicked(int number) {
    // The cast to an unsigned type lets one comparison cover both ends: a number of 0 would wrap
    // to a huge index and be rejected below. An empty slot in the list is rejected as well.
    const auto index = static_cast<std::size_t>(number - 1);
    if (index >= _gunsList.size() || !_gunsList[index]) return;
    _gunEntity = _gunsList[index];
    _selectedGunChangedObservable.raise(_gunEntity);
}

void registerGuiGunSelectController(engine::ComponentRegistry& types) {
    types.add<GuiGunSelectController>("GuiGunSelectController",
                                      {{"GunBtn1Clicked", &GuiGunSelectController::GunBtn1Clicked},
                                       {"GunBtn2Clicked", &GuiGunSelectController::GunBtn2Clicked},
                                       {"GunBtn3Clicked", &GuiGunSelectController::GunBtn3Clicked},
                                       {"GunBtn4Clicked", &GuiGunSelectController::GunBtn4Clicked},
                                       {"GunBtn5Clicked", &GuiGunSelectController::GunBtn5Clicked}});
}

} // namespace Structure::TopLayer::Controllers::GuiControllers::Shopping
