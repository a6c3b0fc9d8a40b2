#pragma once
// Global's slot of the run state (engine/RunState.h): what DataBaseSeeder and DatabaseManager keep
// for the run. A new run has no repositories and no loading bar.

#include "Structure/CoreLayer/Interfaces/Repositories/IGameTypeRepository.h"
#include "Structure/CoreLayer/Interfaces/Repositories/IGunRepository.h"
#include "Structure/CoreLayer/Interfaces/Repositories/IPlayerRepository.h"
#include "Structure/CoreLayer/Interfaces/Repositories/ISettingsRepository.h"

#include "engine/Ref.h"
#include "engine/RunState.h"

#include <memory>

namespace engine {
class ProgressBar;
}

struct GlobalRunSlot {
    /// The slot of the run state at work. Throws std::logic_error when none is at work or the
    /// run was not composed with this slot.
    static GlobalRunSlot& atWork() { return engine::RunState::atWork().get<GlobalRunSlot>(); }

    /// The seeder's repositories, created on its first pass.
    struct SeederRepositories {
        std::shared_ptr<Structure::CoreLayer::Interfaces::Repositories::ISettingsRepository> settings;
        std::shared_ptr<Structure::CoreLayer::Interfaces::Repositories::IGameTypeRepository> gameType;
        std::shared_ptr<Structure::CoreLayer::Interfaces::Repositories::IGunRepository> gun;
        std::shared_ptr<Structure::CoreLayer::Interfaces::Repositories::IPlayerRepository> player;
    } seederRepositories;
    /// Whether settings row 1 was stored before the seeder's current pass: a save has both it and
    /// its game type, or neither (a first start).
    bool settingsWereStored = false;
    /// The boot scene's loading bar (DatabaseManager::loadingBar).
    engine::Ref<engine::ProgressBar> loadingBar;
};
