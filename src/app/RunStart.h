#pragma once
// What a run starts from and where it ends, as far as the save decides it: the level, the coins,
// and the car and gun chosen to drive. A replay records both, so it can be played on a save in the
// same state (a temporary one, never the player's) and tell when it did not end where the
// recorded run did.

#include <optional>
#include <stdexcept>
#include <string>

namespace engine {
class Resources;
}

namespace app {

struct RunStartError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct SaveState {
    long long level = 1;
    long long coins = 0;
    long long car = 0;
    long long gun = 0;
    friend bool operator==(const SaveState&, const SaveState&) = default;
};

/// "level 4, 2600 coins, car 1 with gun 2".
[[nodiscard]] std::string describe(const SaveState& state);

/// The state of the save file `dbFile` (read only, nothing written); none when there is no such
/// file (a new game). Throws RunStartError naming the file when it cannot be read.
[[nodiscard]] std::optional<SaveState> readSaveState(const std::string& dbFile);

/// Makes the save of the current data folder (which must hold none) a save in `state`: the game's
/// own schema and seeding from `resources`, then the state. Throws RunStartError when the content
/// has no such car or gun, or the save cannot be written.
void makeSave(const SaveState& state, engine::Resources& resources);

} // namespace app
