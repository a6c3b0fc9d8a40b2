#pragma once
// A pad that software holds: SDL's virtual game controller, plugged in while this object lives.
//
// Whatever presses it goes the way a real pad's buttons go (SDL's controller events, then
// `Gamepads`), so a program can play through the pad path as a player with a pad would; the
// autoplay bot does so with --autoplay-pad. Keys are named as the pad gives them: "Enter" is A,
// "Escape" is B, "R" is X, "Left" and "Right" the d-pad.

#include "platform/services/Runner.h"

#include <string>

struct _SDL_Joystick;

namespace platform::sdl {

class VirtualPad final : public services::IVirtualPad {
public:
    /// Plugs the pad in; throws std::runtime_error naming SDL's reason when it cannot.
    VirtualPad();
    ~VirtualPad() override;
    VirtualPad(const VirtualPad&) = delete;
    VirtualPad& operator=(const VirtualPad&) = delete;

    /// Holds or lets go of the control that gives `key`; false for a key no pad control gives.
    bool set(const std::string& key, bool down) override;

private:
    int index_ = -1;
    _SDL_Joystick* joystick_ = nullptr;
};

} // namespace platform::sdl
