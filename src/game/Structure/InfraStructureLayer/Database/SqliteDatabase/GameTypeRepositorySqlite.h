#pragma once
// Game type rows in the "gameType" table, read with their chosen car and their cars (each with its
// guns). Add, Update and Delete run as one transaction each.

#include "Structure/CoreLayer/Interfaces/Repositories/IGameTypeRepository.h"

#include <string>

namespace Structure::InfraStructureLayer::Database::SqliteDatabase {

class GameTypeRepositorySqlite final : public CoreLayer::Interfaces::Repositories::IGameTypeRepository {
public:
    using Entity = CoreLayer::Entities::GameTypeEntity;
    /// Inserts the row (storing the chosen car's id), then adds each car with its guns and links,
    /// after setting its GameTypeId. Throws std::invalid_argument, writing nothing, when there is no
    /// chosen car or a car cannot be stored.
    std::shared_ptr<Entity> Add(const std::shared_ptr<Entity>& gameTypeEntity) override;
    /// The game type, its chosen car and its cars in ascending id (all distinct objects). Throws
    /// DatabaseError when the chosen car's row is missing.
    std::shared_ptr<Entity> GetById(int id) override;
    /// Rewrites the row and every car of Players (rows, gun rows, links). Throws like Add.
    std::shared_ptr<Entity> Update(const std::shared_ptr<Entity>& gameTypeEntity) override;
    /// Removes the row and its cars with their links; gun rows stay. Nothing to do for an unknown id.
    bool Delete(int id) override;

    /// "select id from player where gameTypeId=" + id: the cars of a game type.
    static std::string GetPlayersSelectCommand(int id);
};

} // namespace Structure::InfraStructureLayer::Database::SqliteDatabase
