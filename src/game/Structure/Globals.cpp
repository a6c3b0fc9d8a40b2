/*
 * Builds the resource paths and connects the playing count to the run state. The road-game paths
 * all start from LandGameURl(), so changing that root moves every one of them. The counter stores
 * nothing itself: each read or write looks up the run slot at work at that moment, so the value
 * follows a change of slot.
 */
#include "Structure/Globals.h"

#include "Structure/CoreLayer/RunSlots.h"

#include "engine/Application.h"

namespace Structure {

// The read-only paths are function-local statics, composed on first use, so a read from another
// file's static initialiser still sees them composed.

const std::string& Globals::SharedResources() {
    static const std::string value = "shared";
    return value;
}

const std::string& Globals::LandGameURl() {
    static const std::string value = "LandGame/";
    return value;
}

// Built during static initialisation, unlike the function paths, so another file's static
// initialiser must not count on it being ready. Calling LandGameURl() ensures the root exists here
// and gives "LandGame/explosions/".
const std::string Globals::LandGameExplosions = Globals::LandGameURl() + "explosions/";

const std::string& Globals::LandgamePlayersUrl() {
    static const std::string value = LandGameURl() + "players/";
    return value;
}

const std::string& Globals::LandGameControllersUrl() {
    static const std::string value = LandGameURl() + "Controllers/";
    return value;
}

const std::string& Globals::LandGameScenesUrl() {
    static const std::string value = LandGameURl() + "scenes/";
    return value;
}

const std::string& Globals::LandGameEnemiesUrl() {
    static const std::string value = LandGameURl() + "enemies/";
    return value;
}

const std::string& Globals::LandGameFightingEnemiesUrl() {
    static const std::string value = LandGameURl() + "fighting Enemies/";
    return value;
}

const std::string& Globals::LandGameBarriersUrl() {
    static const std::string value = LandGameURl() + "barriers/";
    return value;
}

const std::string& Globals::LandGameHugeBarriersUrl() {
    static const std::string value = LandGameURl() + "huge Barriers/";
    return value;
}

// Names one resource, not a folder: it has no trailing "/", so nothing can be appended as with the
// paths above.
const std::string& Globals::LandGameCoinsUrl() {
    static const std::string value = LandGameURl() + "prefabs/coins/CoinsGroup";
    return value;
}

const PlayingCounter Globals::PlayingCount{};

PlayingCounter::operator std::int32_t() const {
    return CoreLayer::CoreRunSlot::atWork().playingCount;
}

const PlayingCounter& PlayingCounter::operator=(std::int32_t value) const {
    CoreLayer::CoreRunSlot::atWork().playingCount = value;
    return *this;
}

// Adds in place on the slot's count, so += 1 on a count of 1 leaves 2 there.
const PlayingCounter& PlayingCounter::operator+=(std::int32_t value) const {
    CoreLayer::CoreRunSlot::atWork().playingCount += value;
    return *this;
}

std::string Globals::BaseDataPath() {
    return engine::Application::persistentDataPath() + "/";
}

} // namespace Structure
