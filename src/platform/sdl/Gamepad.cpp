/*
 * Turns SDL controller events into the key events the engine also gets from a keyboard. handle()
 * takes one event, looks up its pad by instance id and either queues a button's key directly or
 * updates that pad's held direction. Directions are merged over the connected pads by steer(),
 * which sends a key when the merged state differs from what was last sent. handle() also records
 * the kind of device used last, which hint() turns into text.
 */
#include "platform/sdl/Gamepad.h"

#include "platform/services/ControlHints.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Widgets.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace platform::sdl {

namespace {

void key(engine::Engine& engine, bool down, const char* name) {
    engine.queueInput(
        engine::InputEvent{down ? engine::InputKind::KeyDown : engine::InputKind::KeyUp, {0, 0}, name});
}

/// The key a pad button stands for, or nullptr for buttons the game does not use.
const char* buttonKey(Uint8 button) {
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
        return "Enter";
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_START:
        return "Escape";
    case SDL_CONTROLLER_BUTTON_X:
        return "R"; // the wreck panel's restart
    case SDL_CONTROLLER_BUTTON_Y:
        return "Y"; // the start screen's daily road
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
        return "Up"; // the focus
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return "Down";
    default:
        return nullptr;
    }
}

} // namespace

// When the subsystem does not start, available_ stays false: open() then returns at once and the
// destructor leaves the subsystem alone.
Gamepads::Gamepads() {
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        engine::log().info("gamepads: not available here ({})", SDL_GetError());
        return;
    }
    available_ = true;
    // Pads connected before the game started arrive as added events too; open() ignores repeats.
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        open(i);
}

// Controllers are closed before the subsystem that owns them is shut down, and the quit matches a
// successful start.
Gamepads::~Gamepads() {
    for (Pad& p : pads_)
        SDL_GameControllerClose(p.controller);
    pads_.clear();
    if (available_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// The pointer goes into pads_, so it holds only until a pad is added or removed.
Gamepads::Pad* Gamepads::find(std::int32_t instance) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.instance == instance; });
    return it == pads_.end() ? nullptr : &*it;
}

// Takes a device index, which can shift as devices come and go; the instance id stored here stays
// the same for the whole connection, and later events carry that one.
void Gamepads::open(int deviceIndex) {
    if (!available_ || SDL_IsGameController(deviceIndex) == SDL_FALSE) return;
    if (find(SDL_JoystickGetDeviceInstanceID(deviceIndex)) != nullptr) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (c == nullptr) {
        engine::log().warn("gamepads: pad {} could not be opened: {}", deviceIndex, SDL_GetError());
        return;
    }
    const std::int32_t instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    pads_.push_back(Pad{c, instance});
    const char* name = SDL_GameControllerName(c);
    engine::log().info("gamepads: '{}' connected", name != nullptr ? name : "pad");
}

void Gamepads::close(std::int32_t instance) {
    auto it = std::find_if(pads_.begin(), pads_.end(), [&](const Pad& p) { return p.instance == instance; });
    if (it == pads_.end()) return;
    SDL_GameControllerClose(it->controller);
    pads_.erase(it);
    engine::log().info("gamepads: a pad was disconnected");
}

// With two pads both holding left, letting go on one leaves `left` true and sends nothing; KeyUp
// follows when the second lets go. Left and right are tracked apart, so both can be down together.
void Gamepads::steer(engine::Engine& engine) {
    bool left = false, right = false;
    for (const Pad& p : pads_) {
        left = left || p.dpadLeft || p.stick < 0;
        right = right || p.dpadRight || p.stick > 0;
    }
    if (left != leftHeld_) key(engine, left, "Left");
    if (right != rightHeld_) key(engine, right, "Right");
    leftHeld_ = left;
    rightHeld_ = right;
}

// Keyboard and pointer events return false because they are just noted here and still need
// translating by the caller.
bool Gamepads::handle(const SDL_Event& event, engine::Engine& engine) {
    switch (event.type) {
    case SDL_KEYDOWN:
        lastUsed_ = InputDevice::Keyboard;
        return false;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_FINGERDOWN:
        lastUsed_ = InputDevice::Pointer;
        return false;
    case SDL_CONTROLLERDEVICEADDED:
        open(event.cdevice.which);
        return true;
    case SDL_CONTROLLERDEVICEREMOVED:
        // Removal carries an instance id, unlike the device index of an added event. The pad must
        // leave pads_ before steer() merges the rest.
        close(event.cdevice.which);
        steer(engine); // let go of what the unplugged pad held
        return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
        Pad* p = find(event.cbutton.which);
        if (p == nullptr) return true;
        const bool down = event.type == SDL_CONTROLLERBUTTONDOWN;
        if (down) lastUsed_ = InputDevice::Pad;
        switch (event.cbutton.button) {
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            p->dpadLeft = down;
            steer(engine);
            break;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            p->dpadRight = down;
            steer(engine);
            break;
        default:
            if (const char* name = buttonKey(event.cbutton.button)) key(engine, down, name);
            break;
        }
        return true;
    }
    case SDL_CONTROLLERAXISMOTION: {
        Pad* p = find(event.caxis.which);
        if (p == nullptr || event.caxis.axis != SDL_CONTROLLER_AXIS_LEFTX) return true;
        // Between the release and press thresholds no branch matches, so the previous direction
        // stays; a push past the opposite threshold flips it straight over.
        const int v = event.caxis.value;
        int stick = p->stick;
        if (v <= -kStickPress)
            stick = -1;
        else if (v >= kStickPress)
            stick = 1;
        else if (std::abs(v) < kStickRelease)
            stick = 0;
        // Motion that leaves the direction unchanged queues nothing, and a return to centre does
        // not count as using the pad.
        if (stick != p->stick) {
            if (stick != 0) lastUsed_ = InputDevice::Pad;
            p->stick = stick;
            steer(engine);
        }
        return true;
    }
    default:
        return false;
    }
}

std::string Gamepads::hint(const engine::UiSystem& ui) const {
    return services::controlHint(ui, lastUsed_);
}

} // namespace platform::sdl
