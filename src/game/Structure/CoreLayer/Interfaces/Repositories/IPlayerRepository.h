#pragma once
// Storage of PlayerEntity records by id. Writes never report failure; reads raise when the database
// cannot be read. Given no entity, Add and Update do nothing and return none.

#include "Structure/CoreLayer/Entities/PlayerEntity.h"

#include <memory>

namespace Structure::CoreLayer::Interfaces::Repositories {

class IPlayerRepository {
public:
    virtual ~IPlayerRepository() = default;

    /// Stores a new row; an id that is already stored leaves that row as it is. Returns its argument.
    virtual std::shared_ptr<Entities::PlayerEntity>
    Add(const std::shared_ptr<Entities::PlayerEntity>& playerEntity) = 0;
    /// A new entity built from the row, or none when there is no such row.
    virtual std::shared_ptr<Entities::PlayerEntity> GetById(int id) = 0;
    /// Rewrites the row. Returns its argument.
    virtual std::shared_ptr<Entities::PlayerEntity>
    Update(const std::shared_ptr<Entities::PlayerEntity>& playerEntity) = 0;
    /// Always true, also for an id that is not stored.
    virtual bool Delete(int id) = 0;
};

} // namespace Structure::CoreLayer::Interfaces::Repositories
