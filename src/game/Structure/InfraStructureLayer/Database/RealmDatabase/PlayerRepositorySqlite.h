#pragma once
// Car rows in the "player" table, with the links of "player_has_gun" (which guns a car offers, in
// list order) and the gun rows they point at.
//
// Add and Update write the car row, its gun rows and its links as one transaction, so a crash
// cannot leave a car without its guns. A single statement that fails inside (an insert of a row
// that exists) is still swallowed and the rest still runs.

#include "Structure/CoreLayer/Interfaces/Repositories/IPlayerRepository.h"

namespace Structure::InfraStructureLayer::Database::RealmDatabase {

class PlayerRepositorySqlite final : public CoreLayer::Interfaces::Repositories::IPlayerRepository {
public:
    using Entity = CoreLayer::Entities::PlayerEntity;
    /// Inserts the car row (storing its main gun's id), then adds each gun row and its link.
    /// Throws std::invalid_argument, writing nothing, when the car has no main gun or a missing gun.
    std::shared_ptr<Entity> Add(const std::shared_ptr<Entity>& playerEntity) override;
    /// The car with its main gun (none when that gun row is missing) and its guns in link order (a
    /// missing gun row reads as a missing element). isBought reads as true for anything but 0.
    std::shared_ptr<Entity> GetById(int id) override;
    /// Rewrites the car row and every gun row it offers, and replaces its links in list order.
    /// Throws like Add.
    std::shared_ptr<Entity> Update(const std::shared_ptr<Entity>& playerEntity) override;
    /// Removes the car row and its links; gun rows stay.
    bool Delete(int id) override;
};

} // namespace Structure::InfraStructureLayer::Database::RealmDatabase
