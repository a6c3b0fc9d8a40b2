#pragma once
// Settings row: coins, diamonds, audio volume, ads flag and the main game type.

namespace Structure::CoreLayer::Models {
class SettingsModel;
}

namespace Structure::CoreLayer::Entities {

class SettingsEntity {
public:
    SettingsEntity() = default;
    /// Note the order: coins before diamonds.
    SettingsEntity(int id, int audioVolume, bool adsRemoved, int coinsCounter, int diamondCounter,
                   int mainGameTypeId);
    /// From the authored settings; with none, like the default.
    explicit SettingsEntity(const Models::SettingsModel* settingModel);

    int Id = 0;
    float AudioVolume = 0; // 0 (muted) or 1 in practice
    bool AdsRemoved = false;
    int DiamondCounter = 0; // carried along, never changed
    int CoinsCounter = 0;
    int MainGameTypeID = 0; // carried along
};

} // namespace Structure::CoreLayer::Entities
