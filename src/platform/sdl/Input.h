#pragma once
// SDL events to engine input.
//
// Pointer positions go to the engine in framebuffer pixels (the size the widgets are laid out
// for). Keys go by name: "Left", "Right", "A", "D", "Space", "Enter", "Escape", ... Content maps
// them to buttons (Button.keys). Losing the window focus sends the pseudo-key "FocusLost" (down,
// then up), which content maps to the visible pause button, as a phone game pauses when it goes
// to the background.

#include "engine/Fwd.h"

#include <cstdint>
#include <string>

union SDL_Event;

namespace platform::sdl {

class Window;

/// The name a key goes by in content, or "" for keys the game does not use.
std::string keyName(std::int32_t sdlKeycode);

enum class WindowChange { None, Quit, Minimized, Restored };

/// Queues the engine input for one SDL event and tells what happened to the window.
WindowChange translateEvent(const SDL_Event& event, const Window& window, engine::Engine& engine);

} // namespace platform::sdl
