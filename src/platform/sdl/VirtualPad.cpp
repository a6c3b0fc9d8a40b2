/*
 * Plugs in a virtual controller and sets its buttons by key name. The constructor starts the
 * subsystem, attaches the device and opens it; the destructor undoes these steps in reverse.
 */
#include "platform/sdl/VirtualPad.h"

#include <SDL.h>

#include <stdexcept>

namespace platform::sdl {

VirtualPad::VirtualPad() {
    // Under a virtual display the window may never get the focus; pad input of an unfocused
    // window is dropped unless SDL is told otherwise.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        throw std::runtime_error(std::string("no game controller support: ") + SDL_GetError());
    index_ = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                       SDL_CONTROLLER_BUTTON_MAX, 0);
    if (index_ < 0) {
        // The reason is copied before the cleanup calls, which could replace SDL's error text. A
        // throwing constructor never reaches the destructor, so the steps already done are undone
        // here.
        const std::string why = SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        throw std::runtime_error("the virtual pad could not be plugged in: " + why);
    }
    joystick_ = SDL_JoystickOpen(index_);
    if (joystick_ == nullptr) {
        const std::string why = SDL_GetError();
        SDL_JoystickDetachVirtual(index_);
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        throw std::runtime_error("the virtual pad could not be opened: " + why);
    }
}

VirtualPad::~VirtualPad() {
    SDL_JoystickClose(joystick_);
    SDL_JoystickDetachVirtual(index_);
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// For example, set("Left", true) presses the d-pad's left button, and set("Left", false) lets it
// go.
bool VirtualPad::set(const std::string& key, bool down) {
    int button = -1;
    if (key == "Enter")
        button = SDL_CONTROLLER_BUTTON_A;
    else if (key == "Escape")
        button = SDL_CONTROLLER_BUTTON_B;
    else if (key == "R")
        button = SDL_CONTROLLER_BUTTON_X;
    else if (key == "Left")
        button = SDL_CONTROLLER_BUTTON_DPAD_LEFT;
    else if (key == "Right")
        button = SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
    // Still -1 when no name matched, as for "Up" or "Y"; the pad is then left untouched.
    if (button < 0) return false;
    return SDL_JoystickSetVirtualButton(joystick_, button, down ? 1 : 0) == 0;
}

} // namespace platform::sdl
