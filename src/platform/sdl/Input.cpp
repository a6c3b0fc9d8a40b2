/*
 * Translates SDL's mouse, keyboard and window events into engine input. Input is queued on the
 * engine, while changes to the window itself are returned for the caller to act on. Pointer
 * positions pass through the window's scaling first, and keys pass through keyName(), whose empty
 * result means the event is dropped.
 */
#include "platform/sdl/Input.h"

#include "engine/Engine.h"
#include "platform/sdl/Window.h"
#include "platform/services/RunnerSupport.h"

#include <SDL.h>

namespace platform::sdl {

// Both Return keys and the keypad's Enter share one name, so content need map just "Enter". SDL
// gives an empty string for a key without a name, which callers treat like an unknown key.
std::string keyName(std::int32_t key) {
    switch (key) {
    case SDLK_RETURN:
    case SDLK_RETURN2:
    case SDLK_KP_ENTER:
        return "Enter";
    case SDLK_AC_BACK:
        return "Escape"; // the phone's back key
    case SDLK_UNKNOWN:
        return "";
    default:
        break;
    }
    // SDL's own names: "Left", "Right", "Up", "Down", "A", "D", "Space", "Escape", ...
    return SDL_GetKeyName(key);
}

// Returns None for whatever leaves the window's state alone, including events that queued input.
WindowChange translateEvent(const SDL_Event& event, const Window& window, engine::Engine& engine) {
    using engine::InputEvent;
    using engine::InputKind;
    switch (event.type) {
    case SDL_QUIT:
        return WindowChange::Quit;
    case SDL_MOUSEBUTTONDOWN:
        // SDL reports window coordinates. With a 540x960 window and a 1080x1920 framebuffer, a
        // press at (100, 50) is queued as (200, 100).
        if (event.button.button == SDL_BUTTON_LEFT)
            engine.queueInput(InputEvent{InputKind::PointerDown,
                                         window.toDrawable({float(event.button.x), float(event.button.y)}),
                                         {}});
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT)
            engine.queueInput(InputEvent{
                InputKind::PointerUp, window.toDrawable({float(event.button.x), float(event.button.y)}), {}});
        break;
    case SDL_MOUSEMOTION:
        // Sent whether or not a button is held, so hovering works too.
        engine.queueInput(InputEvent{
            InputKind::PointerMove, window.toDrawable({float(event.motion.x), float(event.motion.y)}), {}});
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        if (event.key.repeat != 0) break; // a held key presses its button once
        std::string name = keyName(event.key.keysym.sym);
        if (name.empty()) break;
        engine.queueInput(InputEvent{
            event.type == SDL_KEYDOWN ? InputKind::KeyDown : InputKind::KeyUp, {0, 0}, std::move(name)});
        break;
    }
    case SDL_WINDOWEVENT:
        switch (event.window.event) {
        case SDL_WINDOWEVENT_FOCUS_LOST:
            services::sendFocusLost(engine);
            break;
        case SDL_WINDOWEVENT_LEAVE:
            // Off the window nothing is hovered any more.
            engine.queueInput(InputEvent{InputKind::PointerMove, services::kPointerNowhere, {}});
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            return WindowChange::Minimized;
        case SDL_WINDOWEVENT_RESTORED:
            return WindowChange::Restored;
        case SDL_WINDOWEVENT_CLOSE:
            // Closing the window and SDL's own quit event end up as the same answer.
            return WindowChange::Quit;
        default:
            break;
        }
        break;
    default:
        break;
    }
    return WindowChange::None;
}

} // namespace platform::sdl
