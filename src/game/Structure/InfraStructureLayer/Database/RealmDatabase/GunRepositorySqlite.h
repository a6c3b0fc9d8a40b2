#pragma once
// Gun rows in the "gun" table.

#include "Structure/CoreLayer/Interfaces/Repositories/IGunRepository.h"

namespace Structure::InfraStructureLayer::Database::RealmDatabase {

class GunRepositorySqlite final : public CoreLayer::Interfaces::Repositories::IGunRepository {
public:
    using Entity = CoreLayer::Entities::GunEntity;
    std::shared_ptr<Entity> Add(const std::shared_ptr<Entity>& gunEntity) override;
    /// isBought reads as true only for 1.
    std::shared_ptr<Entity> GetById(int id) override;
    std::shared_ptr<Entity> Update(const std::shared_ptr<Entity>& gunEntity) override;
    bool Delete(int id) override;
};

} // namespace Structure::InfraStructureLayer::Database::RealmDatabase
