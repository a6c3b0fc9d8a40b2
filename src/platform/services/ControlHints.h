#pragma once
// What the player's controls are, the same for every platform's pads: the device used last, the
// stick's thresholds, and the control-hint line built from the buttons a screen shows.

#include <string>

namespace engine {
class UiSystem;
}

namespace platform::services {

enum class InputDevice { None, Keyboard, Pointer, Pad };

/// Stick deflection (of 32767) that starts steering, and the one below which it stops.
inline constexpr int kStickPress = 16000;
inline constexpr int kStickRelease = 9000;

/// The control hints of the screen `ui` shows, for the device used last ("" for touch or mouse,
/// where the buttons show): each button's keyHint with its key or pad button, and how to move the
/// focus when the screen has more than one button to focus.
[[nodiscard]] std::string controlHint(const engine::UiSystem& ui, InputDevice lastUsed);

} // namespace platform::services
