#pragma once
// The message shown when the game cannot go on (a saved game that cannot be opened): a full-screen
// panel of the engine's own widgets over everything else, so the player can read it and close the
// window. Headless runs also print it on standard error and end with a failure code.

#include "engine/Services.h"

#include <functional>
#include <string>

namespace engine {
class Engine;
}

namespace app {

class FatalScreen : public engine::IFatalMessage {
public:
    /// Shows the panel in `engine`, which must outlive it.
    FatalScreen(engine::Engine& engine, bool printToStandardError)
        : engine_(engine), print_(printToStandardError) {}
    void show(const std::string& title, const std::string& details) override;
    [[nodiscard]] bool shown() const { return shown_; }
    /// A button on the screen that runs `action` and shows the text it gives back (a way out, such
    /// as restoring the last good save). Headless runs print the caption as a hint instead.
    void offerRestore(std::string caption, std::function<std::string()> action) {
        offerCaption_ = std::move(caption);
        offer_ = std::move(action);
    }
    /// What to do about a saved game that cannot be opened when no restore is on offer (no good
    /// backup): added to that message, so the player is not left facing the same screen each start.
    void adviseWithoutRestore(std::string advice) { advice_ = std::move(advice); }

private:
    engine::Engine& engine_;
    bool print_;
    bool shown_ = false;
    std::string offerCaption_;
    std::function<std::string()> offer_;
    std::string advice_;
};

} // namespace app
