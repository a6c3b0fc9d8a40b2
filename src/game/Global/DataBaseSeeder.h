#pragma once
// Fills the database from the authored models on every load of the level scene.
//
// First start: the settings row, every gun, every car with its gun links, and the game type.
// Later starts merge: names, prices and pictures come from the models again, while the player's
// progress (bought flags, chosen car and gun, level, and the whole settings row) stays as stored.
// The pass is written as one transaction: a failure part-way writes nothing and is raised to the
// caller.

#include "Global/GlobalRunSlot.h"
#include "Structure/CoreLayer/Entities/SettingsEntity.h"
#include "Structure/CoreLayer/Interfaces/Repositories/IGameTypeRepository.h"
#include "Structure/CoreLayer/Interfaces/Repositories/IGunRepository.h"
#include "Structure/CoreLayer/Interfaces/Repositories/IPlayerRepository.h"
#include "Structure/CoreLayer/Interfaces/Repositories/ISettingsRepository.h"

#include <memory>

namespace engine {
class Resources;
}

class DataBaseSeeder {
public:
    DataBaseSeeder() = default;

    /// Seeds or merges everything. Throws, naming the resource, when the authored content is
    /// missing or unusable (no settings or game type model, no car count, a new car without a
    /// bought gun), and when the database cannot be read. The models come from `resources`, the
    /// resource loader of the engine whose scene seeds.
    static void Seed(engine::Resources& resources);

private:
    static void
    LandGameSeeding(engine::Resources& resources,
                    const std::shared_ptr<Structure::CoreLayer::Entities::SettingsEntity>& settingsEntity);
    /// The four repositories, held by the run state at work (GlobalRunSlot.h) and created
    /// through the factories of Globals on the first pass.
    static GlobalRunSlot::SeederRepositories& EnsureRepositories();
};
