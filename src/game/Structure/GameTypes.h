#pragma once
// The game's component types, registered by one list (GameTypes.cpp).

#include "engine/Fwd.h"

namespace engine {
class ComponentRegistry;
}

namespace Structure {

/// Registers the game's component types in the engine's registry, once per process however often
/// it is called. Whoever starts the game calls it before any content loads: the app's run, the
/// tests' main and the benchmarks' main.
void registerGameTypes();

/// The list itself: adds the game's component types to `types` (tests read it into a registry of
/// their own).
void registerGameTypes(engine::ComponentRegistry& types);

} // namespace Structure
