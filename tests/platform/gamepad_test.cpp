// A pad plays as the keys do: SDL's virtual game controller stands in for a real one, its state is
// set as a player would move it, and what SDL makes of it reaches the buttons.

#include "DesktopFixture.h"

#include "platform/sdl/Gamepad.h"
#include "platform/sdl/Input.h"

#include "engine/Widgets.h"

#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

namespace platform_tests {
namespace {

using platform::sdl::Gamepads;
using platform::sdl::InputDevice;

// The tests look these objects up by name and compare the keyHint texts word for word, so a
// renamed object or a changed hint breaks them. Left and Right are not focusable, which leaves
// Pause, Daily, Start and Restart for the d-pad's focus to walk through. Offsets grow downwards:
// Daily at -300 lies above Start at 0 and Restart at 300.
const char* kScene = R"({"objects": [
  {"name": "Camera", "tag": "MainCamera", "components": [{"type": "Camera"}]},
  {"name": "Canvas", "components": [{"type": "Canvas"}], "children": [
    {"name": "Left", "components": [{"type": "Button", "offset": [-300, 600], "size": [300, 300],
      "keys": ["Left", "A"], "keyHint": "steer", "focusable": false}]},
    {"name": "Right", "components": [{"type": "Button", "offset": [300, 600], "size": [300, 300],
      "keys": ["Right", "D"], "keyHint": "steer", "focusable": false}]},
    {"name": "Start", "components": [{"type": "Button", "offset": [0, 0], "size": [500, 200],
      "keys": ["Space", "Enter"], "keyHint": "start"}]},
    {"name": "Pause", "components": [{"type": "Button", "anchorMin": [1, 0], "anchorMax": [1, 0],
      "pivot": [1, 0], "offset": [-20, 20], "size": [150, 150], "keys": ["Escape", "FocusLost"], "keyHint": "pause"}]},
    {"name": "Daily", "components": [{"type": "Button", "offset": [0, -300], "size": [400, 150],
      "keys": ["Y"], "keyHint": "daily road"}]},
    {"name": "Restart", "components": [{"type": "Button", "offset": [0, 300], "size": [400, 150],
      "keys": ["R"], "keyHint": "restart"}]}
  ]}
]})";

// Drives a virtual pad through the same route a real one takes: a helper sets the device's state,
// pump() turns it into SDL events for pads_, and the scene's buttons write what they were told
// into log_. The tests then compare log_ and pressed() with what the player's move should have
// done.
class GamepadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ROADBLITZ_REQUIRE_DISPLAY();
        f_ = std::make_unique<DesktopFixture>(540, 960);
        ASSERT_TRUE(f_->ok()) << f_->error();
        f_->loadScene(kScene);
        for (const char* name : {"Left", "Right", "Start", "Pause", "Daily", "Restart"}) {
            auto* b = f_->engine().find(name)->getComponent<engine::Button>();
            // The handlers run long after this pass of the loop has ended, so they hold their own
            // copy of the name.
            const std::string n = name;
            b->onPress.add(engine::Action::lambda([this, n] { log_.push_back(n + " press"); }));
            b->onRelease.add(engine::Action::lambda([this, n] { log_.push_back(n + " release"); }));
        }
        // Tests run side by side on one display, so this window may not have the focus; SDL drops
        // pad input of unfocused windows unless told otherwise.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        pads_ = std::make_unique<Gamepads>();
        f_->renderFrame();
    }

    void TearDown() override {
        if (!f_) return; // skipped: no display, nothing was opened
        for (int index : attached_)
            detach(index);
        // Runs while pads_ still exists, so that the removal events of the pads just detached
        // reach it.
        pump();
        pads_.reset();
    }

    /// Plugs in a virtual pad with the standard layout; returns its device index.
    int attach() {
        // The axis and button counts are those of SDL's controller enums, so an enum value can
        // serve directly as the index of an axis or button on the virtual device. There are no
        // hats: the d-pad is four ordinary buttons.
        const int index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                                    SDL_CONTROLLER_BUTTON_MAX, 0);
        // EXPECT rather than ASSERT, because a fatal assertion can stand only in a function that
        // returns void.
        EXPECT_GE(index, 0) << SDL_GetError();
        // Setting a virtual pad's state takes an open SDL_Joystick, so the test keeps a handle of
        // its own. It is pushed together with the index below, and the two vectors must stay in
        // step.
        joysticks_.push_back(SDL_JoystickOpen(index));
        attached_.push_back(index);
        // Delivers the device-added event before returning, so callers can check connected()
        // straight away.
        pump();
        return index;
    }
    // Finds the pad by device index, closes the test's handle, and drops the entry from both
    // vectors; an index that is not listed is ignored. It does not pump, so pads_ learns of the
    // removal at the caller's next pump().
    void detach(int index) {
        for (std::size_t i = 0; i < attached_.size(); ++i) {
            if (attached_[i] != index) continue;
            SDL_JoystickClose(joysticks_[i]);
            SDL_JoystickDetachVirtual(index);
            attached_.erase(attached_.begin() + long(i));
            joysticks_.erase(joysticks_.begin() + long(i));
            return;
        }
    }
    // Here "which" is the position in joysticks_, not SDL's device index. Once the first pad is
    // detached, the next one attached is number 0 again. With no such pad, at() throws.
    SDL_Joystick* joystick(std::size_t which = 0) { return joysticks_.at(which); }

    // SDL only stores the state set here until its next joystick update, which pump() makes. When
    // this returns, the press or release has been handled and a frame has run.
    void button(SDL_GameControllerButton b, bool down, std::size_t which = 0) {
        SDL_JoystickSetVirtualButton(joystick(which), b, down ? 1 : 0);
        pump();
    }
    // Negative values are left, positive ones right, over the full Sint16 range of -32768 to
    // 32767.
    void stick(Sint16 x, std::size_t which = 0) {
        SDL_JoystickSetVirtualAxis(joystick(which), SDL_CONTROLLER_AXIS_LEFTX, x);
        pump();
    }

    /// Lets SDL turn the pads' state into events, hands them over and runs one frame.
    void pump() {
        // The order matters: the device state is read first, the events it causes are then drained
        // from the queue, and the frame comes last so that it sees their effect.
        SDL_JoystickUpdate();
        SDL_GameControllerUpdate();
        SDL_PumpEvents();
        SDL_Event e;
        while (SDL_PollEvent(&e) != 0)
            if (pads_) pads_->handle(e, f_->engine());
        f_->renderFrame();
    }

    bool pressed(const char* name) {
        return f_->engine().find(name)->getComponent<engine::Button>()->pressed();
    }

    std::unique_ptr<DesktopFixture> f_;
    std::unique_ptr<Gamepads> pads_;
    // Entry i here and entry i of joysticks_ belong to the same pad.
    std::vector<int> attached_;
    std::vector<SDL_Joystick*> joysticks_;
    std::vector<std::string> log_;
};

TEST_F(GamepadTest, ButtonsAndTheDpadPressTheButtonsTheirKeysPress) {
    attach();
    ASSERT_EQ(pads_->connected(), 1u) << "the virtual pad is opened when it is plugged in";
    struct Case {
        SDL_GameControllerButton padButton;
        const char* gameButton;
    };
    for (const Case& c :
         {Case{SDL_CONTROLLER_BUTTON_A, "Start"}, Case{SDL_CONTROLLER_BUTTON_B, "Pause"},
          Case{SDL_CONTROLLER_BUTTON_START, "Pause"}, Case{SDL_CONTROLLER_BUTTON_Y, "Daily"},
          Case{SDL_CONTROLLER_BUTTON_X, "Restart"}, Case{SDL_CONTROLLER_BUTTON_DPAD_LEFT, "Left"},
          Case{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, "Right"}}) {
        SCOPED_TRACE(c.gameButton);
        // B and Start both press Pause, so without this the second of them would find the first
        // one's entries.
        log_.clear();
        button(c.padButton, true);
        // Three more frames with the button down. The exact log below would show a second press if
        // holding repeated it.
        for (int i = 0; i < 3; ++i)
            pump();
        EXPECT_TRUE(pressed(c.gameButton)) << "held while the pad's button is held";
        button(c.padButton, false);
        EXPECT_FALSE(pressed(c.gameButton));
        const std::string b = c.gameButton;
        EXPECT_EQ(log_, (std::vector<std::string>{b + " press", b + " release"}));
    }
    EXPECT_EQ(pads_->lastUsed(), InputDevice::Pad);

    // The d-pad's up and down move the focus, whose default is what A presses.
    engine::UiSystem& ui = f_->engine().ui();
    // Nothing is expected to step yet: the first press puts the focus on its default, Start. Had
    // it moved on from there, it would be on Restart. The press upwards further down then goes one
    // place back, from Start to Daily.
    button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, true);
    button(SDL_CONTROLLER_BUTTON_DPAD_DOWN, false);
    for (int i = 0; i < 2; ++i)
        pump();
    ASSERT_NE(ui.focused(), nullptr);
    EXPECT_EQ(ui.focused()->gameObject().name(), "Start");
    button(SDL_CONTROLLER_BUTTON_DPAD_UP, true);
    button(SDL_CONTROLLER_BUTTON_DPAD_UP, false);
    for (int i = 0; i < 2; ++i)
        pump();
    ASSERT_NE(ui.focused(), nullptr);
    EXPECT_EQ(ui.focused()->gameObject().name(), "Daily") << "reading order: Pause, Daily, Start, Restart";
}

TEST_F(GamepadTest, TheStickSteersPastItsDeadZoneWithoutChattering) {
    attach();
    // The stick has two thresholds, a press point and a lower release point. The values are given
    // relative to the constants, so they follow a retuning, but kStickRelease + 500 must stay
    // below kStickPress for the step between them to test the gap.
    stick(Gamepads::kStickRelease - 100);
    EXPECT_TRUE(log_.empty()) << "inside the dead zone";
    stick(Gamepads::kStickPress + 500);
    EXPECT_TRUE(pressed("Right"));
    // Back towards the centre but not past the release point: still steering.
    stick(Gamepads::kStickRelease + 500);
    EXPECT_TRUE(pressed("Right"));
    stick(0);
    EXPECT_FALSE(pressed("Right"));
    stick(-Gamepads::kStickPress - 500);
    EXPECT_TRUE(pressed("Left"));
    // Held by stick and d-pad together: letting go of one keeps the other's hold.
    button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    stick(0);
    EXPECT_TRUE(pressed("Left"));
    button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false);
    EXPECT_FALSE(pressed("Left"));
    // One press and one release for Left, although stick and d-pad both held it: the second hold
    // adds no press, and the first to let go causes no release.
    EXPECT_EQ(log_, (std::vector<std::string>{"Right press", "Right release", "Left press", "Left release"}));
}

TEST_F(GamepadTest, APadUnpluggedWhileSteeringLetsGoAndANewOneIsTakenMidRun) {
    const int first = attach();
    button(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true);
    ASSERT_TRUE(pressed("Left"));
    // The d-pad button is still down at this point and the test does not lift it, so the release
    // has to come from the unplugging.
    detach(first);
    pump();
    EXPECT_EQ(pads_->connected(), 0u);
    EXPECT_FALSE(pressed("Left")) << "an unplugged pad holds nothing";

    attach();
    EXPECT_EQ(pads_->connected(), 1u);
    button(SDL_CONTROLLER_BUTTON_A, true, 0);
    EXPECT_TRUE(pressed("Start"));
    button(SDL_CONTROLLER_BUTTON_A, false, 0);
}

TEST_F(GamepadTest, TheHintsFollowTheDeviceUsedLast) {
    attach();
    engine::UiSystem& ui = f_->engine().ui();
    EXPECT_EQ(pads_->hint(ui), "") << "nothing used yet";
    button(SDL_CONTROLLER_BUTTON_A, true);
    button(SDL_CONTROLLER_BUTTON_A, false);
    EXPECT_EQ(pads_->lastUsed(), InputDevice::Pad);
    // The pad's buttons for the screen's own keys; Space and the 1-5 row have none.
    EXPECT_EQ(pads_->hint(ui),
              "B: pause    Y: daily road    A: start    X: restart    \u2190 \u2192: steer    "
              "D-pad, A: choose");

    // Handed straight to the pads, past SDL's queue, with just the type and key filled in.
    SDL_Event k{};
    k.type = SDL_KEYDOWN;
    k.key.keysym.sym = SDLK_LEFT;
    pads_->handle(k, f_->engine());
    EXPECT_EQ(pads_->lastUsed(), InputDevice::Keyboard);
    // Entries follow the reading order. Each shows the first of a button's keys, so Start, with
    // Space and Enter, reads "Space". Left and Right share the hint "steer" and become one entry
    // at the end, before the line about the focus.
    EXPECT_EQ(pads_->hint(ui),
              "Esc: pause    Y: daily road    Space: start    R: restart    \u2190 \u2192: steer    "
              "Up/Down, Enter: choose");

    SDL_Event m{};
    m.type = SDL_MOUSEBUTTONDOWN;
    pads_->handle(m, f_->engine());
    EXPECT_EQ(pads_->lastUsed(), InputDevice::Pointer);
    EXPECT_EQ(pads_->hint(ui), "") << "touch and mouse see the buttons themselves";
}

} // namespace
} // namespace platform_tests
