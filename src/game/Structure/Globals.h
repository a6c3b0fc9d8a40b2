#pragma once
// The game's fixed configuration: resource paths of the authored content, the level scale of the
// generators, the count of levels entered in this process and the persistent data path.
//
// Resource paths are case- and space-sensitive ("fighting Enemies/", "huge Barriers/",
// "Controllers/"). They are composed once, on first use, and never change afterwards.

#include <cstdint>
#include <memory>
#include <string>

// ---- Repository contracts, for the factories below (persistence) ----
namespace Structure::CoreLayer::Interfaces::Repositories {
class ISettingsRepository;
class IGameTypeRepository;
class IPlayerRepository;
class IGunRepository;
} // namespace Structure::CoreLayer::Interfaces::Repositories
// ---- end of repository contracts ----

namespace Structure {

/// Globals::PlayingCount: reads and writes the count of the run state at work (CoreLayer/RunSlots.h),
/// so it reads as the plain integer it is.
class PlayingCounter {
public:
    operator std::int32_t() const; // NOLINT(google-explicit-constructor): reads as the integer
    // Const: the counter holds nothing, the count is the run state's.
    const PlayingCounter& operator=(std::int32_t value) const;
    const PlayingCounter& operator+=(std::int32_t value) const;
    PlayingCounter(const PlayingCounter&) = delete;
    PlayingCounter& operator=(const PlayingCounter&) = delete;

private:
    friend class Globals;
    PlayingCounter() = default;
};

class Globals {
public:
    Globals() = delete;

    /// Resource folder of the authored settings model.
    static const std::string& SharedResources();
    /// Root of all road-game resources.
    static const std::string& LandGameURl();
    /// Explosion templates and their sound.
    static const std::string LandGameExplosions;
    static const std::string& LandgamePlayersUrl();
    static const std::string& LandGameControllersUrl();
    static const std::string& LandGameScenesUrl();
    static const std::string& LandGameEnemiesUrl();
    static const std::string& LandGameFightingEnemiesUrl();
    static const std::string& LandGameBarriersUrl();
    static const std::string& LandGameHugeBarriersUrl();
    /// The coin group cloned where an enemy dies.
    static const std::string& LandGameCoinsUrl();

    /// Scales the generators' rates; it does not cap the stored level.
    static constexpr std::int32_t MaxLevel = 10;
    /// Level scenes entered in this process: starts at 1, the next-level handler adds one before
    /// it reloads the level scene. Memory only: held by the run state at work.
    static const PlayingCounter PlayingCount;

    /// The persistent data folder with a trailing "/", read afresh on every call.
    static std::string BaseDataPath();

    // ---- Repository factories (added with the persistence code) ---------------------------
    // Each call returns a new SQLite repository; nothing is cached (repositories hold no state).
    // Defined in GlobalsRepositories.cpp.
    static std::shared_ptr<CoreLayer::Interfaces::Repositories::ISettingsRepository> GetSettingsRepository();
    static std::shared_ptr<CoreLayer::Interfaces::Repositories::IGameTypeRepository> GetGameTypeRepository();
    static std::shared_ptr<CoreLayer::Interfaces::Repositories::IPlayerRepository> GetPlayerRepository();
    static std::shared_ptr<CoreLayer::Interfaces::Repositories::IGunRepository> GetGunRepository();
    // ---- end of repository factories --------------------------------------------------------
};

} // namespace Structure
