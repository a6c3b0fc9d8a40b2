#pragma once
// Storage of GunEntity records by id. Writes never report failure; reads raise when the database
// cannot be read. Given no entity, Add and Update do nothing and return none.

#include "Structure/CoreLayer/Entities/GunEntity.h"

#include <memory>

namespace Structure::CoreLayer::Interfaces::Repositories {

class IGunRepository {
public:
    virtual ~IGunRepository() = default;

    /// Stores a new row; an id that is already stored leaves that row as it is. Returns its argument.
    virtual std::shared_ptr<Entities::GunEntity>
    Add(const std::shared_ptr<Entities::GunEntity>& gunEntity) = 0;
    /// A new entity built from the row, or none when there is no such row.
    virtual std::shared_ptr<Entities::GunEntity> GetById(int id) = 0;
    /// Rewrites the row. Returns its argument.
    virtual std::shared_ptr<Entities::GunEntity>
    Update(const std::shared_ptr<Entities::GunEntity>& gunEntity) = 0;
    /// Always true, also for an id that is not stored.
    virtual bool Delete(int id) = 0;
};

} // namespace Structure::CoreLayer::Interfaces::Repositories
