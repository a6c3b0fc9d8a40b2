/*
 * Fills a run state with the game's slots, then restarts it or releases its save. The accessors
 * return references into the core slot, so a Restart leaves earlier ones dangling.
 */
#include "Structure/ProcessState.h"

#include "Global/GlobalRunSlot.h"
#include "Structure/CoreLayer/DatabaseServices/GameTypeUpdateService.h"
#include "Structure/CoreLayer/DatabaseServices/SettingsUpdateService.h"
#include "Structure/CoreLayer/RunSlots.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/SqliteDataContext.h"
#include "Structure/ServiceLayer/LandGame/Environment/Controllers/ExplosionController.h"

#include "engine/Widgets.h"

namespace Structure {

void ComposeRun(engine::RunState& state) {
    state.emplace<InfraStructureLayer::Database::SqliteDatabase::StorageRunSlot>();
    state.emplace<CoreLayer::CoreRunSlot>();
    state.emplace<GlobalRunSlot>();
    state.emplace<ServiceLayer::LandGame::Environment::Controllers::ExplosionPool>();
}

// The scope refers to the state, so state_ must be declared before atWork_; it also ends first.
ProcessState::ProcessState() : state_(std::make_shared<engine::RunState>()), atWork_(*state_) {
    ComposeRun(*state_);
}

ProcessState::~ProcessState() = default;

void ProcessState::Restart() {
    // The pointer lives in a slot that clear() ends, so it is copied out and put back;
    // databaseFile is not carried over.
    engine::Services* told = services();
    state_->clear();
    ComposeRun(*state_);
    services() = told;
}

void ProcessState::CloseSave() {
    auto& core = state_->get<CoreLayer::CoreRunSlot>();
    core.settingsService.reset();
    core.gameTypeServices.clear();
    state_->get<GlobalRunSlot>().seederRepositories = {};
    // CloseConnection acts on the run state at work, which may be a newer one, so this one is put
    // at work first.
    const engine::RunStateScope here(*state_);
    InfraStructureLayer::Database::SqliteDatabase::SqliteDataContext::CloseConnection();
}

std::string& ProcessState::databaseFile() {
    return state_->get<CoreLayer::CoreRunSlot>().databaseFile;
}

engine::Services*& ProcessState::services() {
    return state_->get<CoreLayer::CoreRunSlot>().services;
}

} // namespace Structure
