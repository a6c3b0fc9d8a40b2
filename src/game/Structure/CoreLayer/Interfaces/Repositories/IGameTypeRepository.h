#pragma once
// Storage of GameTypeEntity records by id. Writes never report failure; reads raise when the database
// cannot be read. Given no entity, Add and Update do nothing and return none.

#include "Structure/CoreLayer/Entities/GameTypeEntity.h"

#include <memory>

namespace Structure::CoreLayer::Interfaces::Repositories {

class IGameTypeRepository {
public:
    virtual ~IGameTypeRepository() = default;

    /// Stores a new row; an id that is already stored leaves that row as it is. Returns its argument.
    virtual std::shared_ptr<Entities::GameTypeEntity>
    Add(const std::shared_ptr<Entities::GameTypeEntity>& gameTypeEntity) = 0;
    /// A new entity built from the row, or none when there is no such row.
    virtual std::shared_ptr<Entities::GameTypeEntity> GetById(int id) = 0;
    /// Rewrites the row. Returns its argument.
    virtual std::shared_ptr<Entities::GameTypeEntity>
    Update(const std::shared_ptr<Entities::GameTypeEntity>& gameTypeEntity) = 0;
    /// Always true, also for an id that is not stored.
    virtual bool Delete(int id) = 0;
};

} // namespace Structure::CoreLayer::Interfaces::Repositories
