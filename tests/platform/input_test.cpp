// Synthetic SDL events reach the buttons: by pointer position and by the key mapping set in
// content, with the handlers running in the order press, release, click.

#include "DesktopFixture.h"

#include "platform/sdl/Input.h"

#include <SDL2/SDL.h>

#include <functional>
#include <string>
#include <vector>

namespace platform_tests {
namespace {

// Escape and FocusLost both belong to Pause. FocusLost is no key on a keyboard: the window event
// for lost focus presses it.
const char* kScene = R"({"objects": [
  {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Left", "components": [{"type": "Button", "offset": [-300, 600], "size": [300, 300],
      "keys": ["Left", "A"]}]},
    {"name": "Start", "components": [{"type": "Button", "offset": [0, 0], "size": [500, 200],
      "keys": ["Space", "Enter"]}]},
    {"name": "Pause", "components": [{"type": "Button", "anchorMin": [1, 0], "anchorMax": [1, 0],
      "pivot": [1, 0], "offset": [-20, 20], "size": [150, 150], "keys": ["Escape", "FocusLost"]}]}
  ]}
]})";

// Marks the events a test makes, so that what the display sends meanwhile (focus moving to another
// test's window, the pointer crossing it) is left out.
constexpr Uint32 kSynthetic = 0x52424c5a;

// Each kind of event carries the mark in a field the tests have no other use for: the mouse id,
// the keysym's unused word, or data1 of a window event. Kinds not listed count as foreign, so a
// new kind of test event needs both the mark and a case here, or send() drops it silently.
bool synthetic(const SDL_Event& e) {
    switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        return e.button.which == kSynthetic;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        return e.key.keysym.unused == kSynthetic;
    case SDL_WINDOWEVENT:
        return Uint32(e.window.data1) == kSynthetic;
    default:
        return false;
    }
}

// SDL_Event is a union whose members all begin with the type, so e.type and e.button.type are the
// same field. The position is in window pixels, not in the scene's reference pixels.
SDL_Event mouseButton(Uint32 type, const platform::sdl::Window& w, int x, int y) {
    SDL_Event e{};
    e.button.which = kSynthetic;
    e.type = type;
    e.button.windowID = w.id();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The scancode is looked up from the key code in the current keyboard layout, so that both fields
// of the event agree. A repeat is a further SDL_KEYDOWN with the repeat flag set, as SDL reports a
// key that is held.
SDL_Event key(Uint32 type, const platform::sdl::Window& w, SDL_Keycode sym, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.windowID = w.id();
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = SDL_GetScancodeFromKey(sym);
    e.key.keysym.unused = kSynthetic;
    return e;
}

// Sends made-up events along the path real ones take, through SDL's queue and translateEvent into
// the engine, and records in log_ which handlers ran and in what order.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override {
        ROADBLITZ_REQUIRE_DISPLAY();
        f_ = std::make_unique<DesktopFixture>(540, 960);
        ASSERT_TRUE(f_->ok()) << f_->error();
        f_->loadScene(kScene);
        for (const char* name : {"Left", "Start", "Pause"}) {
            auto* b = f_->engine().find(name)->getComponent<engine::Button>();
            const std::string n = name;
            b->onPress.add(engine::Action::lambda([this, n] { log_.push_back(n + " press"); }));
            b->onRelease.add(engine::Action::lambda([this, n] { log_.push_back(n + " release"); }));
            b->onClick.add(engine::Action::lambda([this, n] { log_.push_back(n + " click"); }));
        }
        f_->renderFrame();
    }

    /// Pushes the events through SDL's queue, translates what comes out and runs one frame.
    void send(std::vector<SDL_Event> events) {
        // The events are taken by value because SDL_PushEvent wants a non-const pointer. It
        // returns 1 when the event was queued, 0 when a filter dropped it, and a negative number
        // on error. A failure here leaves send(), not the test that called it.
        for (SDL_Event& e : events)
            ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        SDL_Event e;
        // Empties the whole queue, dropping foreign events, before the one frame below. Events
        // sent in one call therefore share a frame, and an empty list still runs one.
        while (SDL_PollEvent(&e) != 0)
            if (synthetic(e)) platform::sdl::translateEvent(e, f_->window(), f_->engine());
        f_->renderFrame();
    }

    std::unique_ptr<DesktopFixture> f_;
    std::vector<std::string> log_;
};

// One way of working a button, in three stages. The stages are functions because their events
// carry the window's id, which is known only once the window is open.
struct Gesture {
    const char* name;
    const char* button;
    std::function<std::vector<SDL_Event>(const platform::sdl::Window&)> down, hold, up;
};

TEST_F(InputTest, PressHoldReleaseByPointerAndByKeys) {
    const platform::sdl::Window& w = f_->window();
    // At 540x960 a reference pixel is half a window pixel: "Left" is centred at (120, 780),
    // "Start" at (270, 480).
    const auto none = [](const platform::sdl::Window&) { return std::vector<SDL_Event>{}; };
    // The reference size is 1080x1920, so Left's offset of (-300, 600) from the centre gives (540
    // - 300, 960 + 600) = (240, 1560), halved to (120, 780). The pointer gestures break if the
    // window size or these offsets change.
    const Gesture gestures[] = {
        {"pointer on the steering button", "Left",
         [](const auto& w) { return std::vector{mouseButton(SDL_MOUSEBUTTONDOWN, w, 120, 780)}; }, none,
         [](const auto& w) { return std::vector{mouseButton(SDL_MOUSEBUTTONUP, w, 120, 780)}; }},
        {"left arrow", "Left", [](const auto& w) { return std::vector{key(SDL_KEYDOWN, w, SDLK_LEFT)}; },
         // The keyboard repeats a held key; the button stays pressed once.
         [](const auto& w) { return std::vector{key(SDL_KEYDOWN, w, SDLK_LEFT, true)}; },
         [](const auto& w) { return std::vector{key(SDL_KEYUP, w, SDLK_LEFT)}; }},
        {"A", "Left", [](const auto& w) { return std::vector{key(SDL_KEYDOWN, w, SDLK_a)}; }, none,
         [](const auto& w) { return std::vector{key(SDL_KEYUP, w, SDLK_a)}; }},
        {"pointer on the start button", "Start",
         [](const auto& w) { return std::vector{mouseButton(SDL_MOUSEBUTTONDOWN, w, 270, 480)}; }, none,
         [](const auto& w) { return std::vector{mouseButton(SDL_MOUSEBUTTONUP, w, 270, 480)}; }},
        {"space", "Start", [](const auto& w) { return std::vector{key(SDL_KEYDOWN, w, SDLK_SPACE)}; }, none,
         [](const auto& w) { return std::vector{key(SDL_KEYUP, w, SDLK_SPACE)}; }},
        {"enter", "Start", [](const auto& w) { return std::vector{key(SDL_KEYDOWN, w, SDLK_RETURN)}; }, none,
         [](const auto& w) { return std::vector{key(SDL_KEYUP, w, SDLK_RETURN)}; }},
        {"escape", "Pause", [](const auto& w) { return std::vector{key(SDL_KEYDOWN, w, SDLK_ESCAPE)}; }, none,
         [](const auto& w) { return std::vector{key(SDL_KEYUP, w, SDLK_ESCAPE)}; }},
    };
    for (const Gesture& g : gestures) {
        SCOPED_TRACE(g.name);
        // Several gestures work the same button, and each must leave it released for the next one
        // to start from a clean log.
        log_.clear();
        const std::string b = g.button;
        auto* button = f_->engine().find(g.button)->getComponent<engine::Button>();
        send(g.down(w));
        EXPECT_EQ(log_, (std::vector<std::string>{b + " press"}));
        EXPECT_TRUE(button->pressed());
        // For the left arrow this sends five key repeats; for the other gestures the list is empty
        // and five plain frames pass. Neither may add to the log.
        for (int i = 0; i < 5; ++i)
            send(g.hold(w));
        EXPECT_EQ(log_, (std::vector<std::string>{b + " press"})) << "held for five frames";
        EXPECT_TRUE(button->pressed());
        send(g.up(w));
        // The click comes last, after the release, and has not appeared in either of the checks
        // made while the button was down.
        EXPECT_EQ(log_, (std::vector<std::string>{b + " press", b + " release", b + " click"}));
        EXPECT_FALSE(button->pressed());
    }
}

// Losing the focus has no matching "up" event, so this single event must yield the complete tap:
// press, release and click.
TEST_F(InputTest, LosingTheFocusTapsThePauseButton) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = f_->window().id();
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    // data1 is signed, so the mark is cast here and cast back in synthetic().
    e.window.data1 = Sint32(kSynthetic);
    send({e});
    EXPECT_EQ(log_, (std::vector<std::string>{"Pause press", "Pause release", "Pause click"}));
}

TEST_F(InputTest, KeysWithoutAButtonAndHiddenButtonsDoNothing) {
    f_->engine().find("Pause")->setActive(false);
    // Two different reasons to do nothing: Escape belongs to a button that is inactive, and F5
    // belongs to none. The releases go in a second call, so a frame runs with the keys down.
    send({key(SDL_KEYDOWN, f_->window(), SDLK_ESCAPE), key(SDL_KEYDOWN, f_->window(), SDLK_F5)});
    send({key(SDL_KEYUP, f_->window(), SDLK_ESCAPE), key(SDL_KEYUP, f_->window(), SDLK_F5)});
    // The message is evaluated only if the check fails, which means log_ has an entry; front() on
    // an empty vector would be undefined.
    EXPECT_TRUE(log_.empty()) << log_.front();
}

} // namespace
} // namespace platform_tests
