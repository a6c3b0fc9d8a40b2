#include "Structure/ProcessState.h"

#include "Structure/CoreLayer/DatabaseServices/GameTypeUpdateService.h"
#include "Structure/CoreLayer/DatabaseServices/SettingsUpdateService.h"
#include "Structure/CoreLayer/Interfaces/Repositories/IGameTypeRepository.h"
#include "Structure/CoreLayer/Interfaces/Repositories/IGunRepository.h"
#include "Structure/CoreLayer/Interfaces/Repositories/IPlayerRepository.h"
#include "Structure/CoreLayer/Interfaces/Repositories/ISettingsRepository.h"
#include "Structure/ServiceLayer/LandGame/Environment/Controllers/ExplosionController.h"

#include "engine/Widgets.h"

#include <SQLiteCpp/Database.h>

namespace Structure {

namespace {
ProcessState* newest = nullptr;
} // namespace

ProcessState::ProcessState() : previous_(newest) {
    newest = this;
}

ProcessState::~ProcessState() {
    // The services and repositories go before the connection they write through.
    seederRepositories = {};
    gameTypeServices.clear();
    settingsService.reset();
    connection.reset();
    if (newest == this) newest = previous_;
}

ProcessState& ProcessState::current() {
    if (newest != nullptr) return *newest;
    // Made on first use and kept to the end of the process, like any other static.
    static ProcessState fallback;
    return fallback;
}

ServiceLayer::LandGame::Environment::Controllers::ExplosionPool& ProcessState::explosions() {
    if (!explosions_)
        explosions_ = std::make_unique<ServiceLayer::LandGame::Environment::Controllers::ExplosionPool>();
    return *explosions_;
}

} // namespace Structure
