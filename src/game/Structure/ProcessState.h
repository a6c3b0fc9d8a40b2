#pragma once
// The composition of a run's state: which slots the game's layers add to a run state
// (engine/RunState.h), in which order, and the one owner of a run state made outside an engine.
//
// Each layer keeps its own slot (CoreLayer/RunSlots.h, the data context's StorageRunSlot,
// Global/GlobalRunSlot.h, ServiceLayer's ExplosionPool); the statics the rest of the game names
// (SqliteDataContext's connection, SettingsUpdateService::GetInstance,
// GameTypeUpdateService::GetInstance, Globals::PlayingCount, ExplosionController's pool,
// DatabaseManager::loadingBar, DataBaseSeeder's repositories, SaveReport's counts, StartupReport's
// recorded failure, DailyRoad's mode and day) keep their names and read the slot of the run state
// at work: the one of the engine running a frame, or else the newest put at work.
//
// The app makes one ProcessState for its run and every test fixture one per test; the engine made
// while it lives joins its run state. A new one starts from nothing (no connection, no update
// services, playing count 1, no explosion pool, no loading bar).
//
// Everything here is used from the frame thread only.

#include "Structure/CoreLayer/RunSlots.h"

#include "engine/RunState.h"

#include <memory>
#include <string>

namespace engine {
struct Services;
} // namespace engine

namespace Structure {

/// Adds every slot of the game to `state`, the storage first: slots end the last made first, so
/// the services and repositories go before the connection they write through.
void ComposeRun(engine::RunState& state);

class ProcessState {
public:
    /// A composed run state, at work while this lives.
    ProcessState();
    ~ProcessState();
    ProcessState(const ProcessState&) = delete;
    ProcessState& operator=(const ProcessState&) = delete;

    [[nodiscard]] engine::RunState& runState() { return *state_; }

    /// Starts over as a new process would: every slot ends (the connection closes) and the run
    /// is composed afresh, for this owner and any engine that joined it.
    void Restart();

    /// Lets go of everything that holds the save open: the update services, the seeder's
    /// repositories and the connection (before a backup takes the save's place).
    void CloseSave();

    /// The database file the connection opens; empty: the data folder's save (DataFiles).
    [[nodiscard]] std::string& databaseFile();
    /// The services through which the run tells the player something (PlayerServices).
    [[nodiscard]] engine::Services*& services();

private:
    std::shared_ptr<engine::RunState> state_;
    engine::RunStateScope atWork_;
};

/// Lets `state` tell the player through `services` while it lives: made right after the engine
/// whose services they are (the app, test fixtures), so it goes before the engine does.
class PlayerServices {
public:
    PlayerServices(ProcessState& state, engine::Services& services)
        : state_(state), previous_(state.services()) {
        state.services() = &services;
    }
    ~PlayerServices() { state_.services() = previous_; }
    PlayerServices(const PlayerServices&) = delete;
    PlayerServices& operator=(const PlayerServices&) = delete;

private:
    ProcessState& state_;
    engine::Services* previous_;
};

} // namespace Structure
