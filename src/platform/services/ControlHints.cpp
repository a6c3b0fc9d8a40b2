#include "platform/services/ControlHints.h"

#include "engine/Widgets.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace platform::services {

namespace {

/// How a key reads in the hint for the keyboard, or nullptr for a key no one presses by name.
const char* keyboardLabel(const std::string& key) {
    if (key == "Left") return "\u2190";
    if (key == "Right") return "\u2192";
    if (key == "Escape") return "Esc";
    if (key == "FocusLost") return nullptr;
    return key.c_str();
}

/// The pad button that sends a key (see buttonKey and the d-pad), or nullptr.
const char* padLabel(const std::string& key) {
    if (key == "Enter") return "A";
    if (key == "Escape") return "B";
    if (key == "R") return "X";
    if (key == "Y") return "Y";
    if (key == "Left") return "\u2190";
    if (key == "Right") return "\u2192";
    return nullptr;
}

/// "1 2 3 4 5" reads "1-5": a run of three or more digits in a row is written as its ends.
std::string joinKeys(const std::vector<std::string>& labels) {
    std::string out;
    for (std::size_t i = 0; i < labels.size();) {
        std::size_t end = i + 1;
        const auto digit = [&](std::size_t k) {
            return labels[k].size() == 1 && std::isdigit(static_cast<unsigned char>(labels[k][0])) != 0;
        };
        while (end < labels.size() && digit(i) && digit(end) && labels[end][0] == labels[end - 1][0] + 1)
            ++end;
        if (!out.empty()) out += ' ';
        out += end - i >= 3 ? labels[i] + "-" + labels[end - 1] : labels[i];
        if (end - i < 3) end = i + 1;
        i = end;
    }
    return out;
}

} // namespace

std::string controlHint(const engine::UiSystem& ui, InputDevice lastUsed) {
    if (lastUsed != InputDevice::Pad && lastUsed != InputDevice::Keyboard) return {};
    const bool pad = lastUsed == InputDevice::Pad;
    std::string out;
    const auto add = [&](const std::string& keys, const std::string& what) {
        if (!out.empty()) out += "    ";
        out += keys + ": " + what;
    };
    // A key told for one thing is not told again for another: Escape reaches the topmost button
    // mapped to it, which reading order meets first on the screens that share it (pause, menu).
    std::vector<std::string> told;
    for (const engine::UiSystem::KeyHint& h : ui.keyHints()) {
        std::vector<std::string> labels;
        for (const std::vector<std::string>& keys : h.keys)
            for (const std::string& key : keys) {
                const char* label = pad ? padLabel(key) : keyboardLabel(key);
                if (label == nullptr || std::find(told.begin(), told.end(), label) != told.end()) continue;
                if (std::find(labels.begin(), labels.end(), label) == labels.end())
                    labels.emplace_back(label);
                break; // one key per button
            }
        if (labels.empty()) continue;
        told.insert(told.end(), labels.begin(), labels.end());
        add(joinKeys(labels), h.what);
    }
    if (ui.focusOrder().size() > 1) add(pad ? "D-pad, A" : "Up/Down, Enter", "choose");
    return out;
}

} // namespace platform::services
