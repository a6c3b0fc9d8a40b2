#pragma once
// Game controllers to engine input, through SDL's game-controller API.
//
// A pad plays as the keys do, so content needs no mapping of its own:
// - d-pad left / right and the left stick steer: "Left" and "Right", held while any pad holds
//   them (the stick with a dead zone and hysteresis, so it does not chatter at the edge);
// - A presses "Enter" (the visible start, resume or next-level button, and on the wreck panel the
//   first revive that can be taken);
// - B and Start press "Escape" (the visible pause, menu or close button);
// - X presses "R" (the wreck panel's restart), Y presses "Y" (the start screen's daily road);
// - d-pad up / down press "Up" and "Down", which move the focus between a screen's buttons (A
//   then presses the focused one).
// Pads can come and go mid-run: one unplugged while it steers lets go of its direction.
//
// It also keeps which kind of device the player used last, so the screen can show the matching
// control hints.

#include "engine/Fwd.h"
#include "platform/services/ControlHints.h"

#include <cstdint>
#include <string>
#include <vector>

union SDL_Event;

namespace engine {
class UiSystem;
}
struct _SDL_GameController;

namespace platform::sdl {

using services::InputDevice;

class Gamepads {
public:
    /// Starts SDL's game-controller subsystem and opens the pads already connected. Without the
    /// subsystem (no joystick support here) it logs once and does nothing.
    Gamepads();
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    /// Takes a controller event (added, removed, button, axis) and queues its engine input.
    /// Other events only update the device used last. True when the event was a pad's.
    bool handle(const SDL_Event& event, engine::Engine& engine);

    [[nodiscard]] std::size_t connected() const { return pads_.size(); }
    [[nodiscard]] InputDevice lastUsed() const { return lastUsed_; }
    /// The control hints of the screen `ui` shows, for the device used last ("" for touch or mouse,
    /// where the buttons show): each button's keyHint with its key or pad button, and how to move
    /// the focus when the screen has more than one button to focus.
    [[nodiscard]] std::string hint(const engine::UiSystem& ui) const;

    /// Stick deflection (of 32767) that starts steering, and the one below which it stops.
    static constexpr int kStickPress = services::kStickPress;
    static constexpr int kStickRelease = services::kStickRelease;

private:
    struct Pad {
        _SDL_GameController* controller = nullptr;
        std::int32_t instance = -1;
        bool dpadLeft = false;
        bool dpadRight = false;
        int stick = 0; // -1 left, 0 centre, +1 right
    };

    void open(int deviceIndex);
    void close(std::int32_t instance);
    Pad* find(std::int32_t instance);
    /// Sends the key changes that follow from the pads' held directions.
    void steer(engine::Engine& engine);

    bool available_ = false;
    std::vector<Pad> pads_;
    bool leftHeld_ = false;
    bool rightHeld_ = false;
    InputDevice lastUsed_ = InputDevice::None;
};

} // namespace platform::sdl
