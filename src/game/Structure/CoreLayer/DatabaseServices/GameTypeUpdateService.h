#pragma once
// One service per game type id, living for the process: the level as last read or written.

#include "Structure/CoreLayer/Entities/GameTypeEntity.h"
#include "Structure/CoreLayer/Interfaces/Repositories/IGameTypeRepository.h"

#include <memory>
#include <vector>

namespace Structure::CoreLayer::DatabaseServices {

class GameTypeUpdateService {
public:
    /// The service for this id of the run state at work (CoreLayer/RunSlots.h), created on first call by
    /// reading the game type (which throws when it cannot be read). A service for an id without a
    /// row holds no game type.
    static GameTypeUpdateService& GetInstance(int id);

    /// The level as of creation or the last UpdateLevel; no database read. Throws when the service
    /// holds no game type.
    [[nodiscard]] int GetLevel() const;
    /// Reads the game type afresh (picking up what the shop changed), sets its level and writes it
    /// back with all its cars. Throws when the game type is not stored.
    void UpdateLevel(int level);
    /// The end of a won level: the next level and the coins it earned (Settings' StoreEarnedCoins)
    /// are written in one transaction, so no moment of the finish keeps one without the other.
    void FinishLevel(int nextLevel, int earnedCoins);
    /// Writes the level again for every service whose last write did not reach the file.
    static void RetryUnsaved();

private:
    explicit GameTypeUpdateService(int id);

    int _id = 0;
    std::shared_ptr<Interfaces::Repositories::IGameTypeRepository> _gameTypeRepository;
    std::shared_ptr<Entities::GameTypeEntity> _gameTypeEntity;
    bool _unsaved = false;

    void Write();
};

} // namespace Structure::CoreLayer::DatabaseServices
