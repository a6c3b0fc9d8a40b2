#pragma once
// Settings rows in the "settings" table.

#include "Structure/CoreLayer/Interfaces/Repositories/ISettingsRepository.h"

namespace Structure::InfraStructureLayer::Database::RealmDatabase {

class SettingsRepositorySqlite final : public CoreLayer::Interfaces::Repositories::ISettingsRepository {
public:
    using Entity = CoreLayer::Entities::SettingsEntity;
    std::shared_ptr<Entity> Add(const std::shared_ptr<Entity>& settingsEntity) override;
    /// adsRemoved reads as true only for 1.
    std::shared_ptr<Entity> GetById(int id) override;
    std::shared_ptr<Entity> Update(const std::shared_ptr<Entity>& settingsEntity) override;
    bool Delete(int id) override;
};

} // namespace Structure::InfraStructureLayer::Database::RealmDatabase
