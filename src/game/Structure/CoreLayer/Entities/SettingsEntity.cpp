/*
 * Fills a settings entity from single values or from the authored settings, converting the volume
 * to float on the way.
 */
#include "Structure/CoreLayer/Entities/SettingsEntity.h"

#include "Structure/CoreLayer/Models/SettingsModel.h"

namespace Structure::CoreLayer::Entities {

// The initialisers follow the order of the members, not of the parameters: coinsCounter 50 and
// diamondCounter 3 still give 50 coins and 3 diamonds.
SettingsEntity::SettingsEntity(int id, int audioVolume, bool adsRemoved, int coinsCounter, int diamondCounter,
                               int mainGameTypeId)
    : Id(id), AudioVolume(static_cast<float>(audioVolume)), AdsRemoved(adsRemoved),
      DiamondCounter(diamondCounter), CoinsCounter(coinsCounter), MainGameTypeID(mainGameTypeId) {}

SettingsEntity::SettingsEntity(const Models::SettingsModel* settingModel) {
    if (settingModel == nullptr) return;
    Id = settingModel->Id;
    // Converted without scaling, so 1 becomes 1.0.
    AudioVolume = static_cast<float>(settingModel->AudioVolume);
    AdsRemoved = settingModel->AdsRemoved;
    DiamondCounter = settingModel->DiamondCounter;
    CoinsCounter = settingModel->CoinsCounter;
    MainGameTypeID = settingModel->MainGameTypeId;
}

} // namespace Structure::CoreLayer::Entities
