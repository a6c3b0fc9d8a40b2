#pragma once
// The browser frame loop: a WebGL 2 canvas, touch, mouse and keys, sound, storage and services
// around an engine, in the page that src/platform/web/index.html lays out.
//
// Frames follow the browser's animation frames; the run waits for the next one between frames
// (the build suspends the C++ stack for that), so the code around runWeb stays as in the other
// backends. Each finger is its own pointer, so both steering pads can be held at once. The page
// losing its visibility (another tab, the phone's home screen) or the window its focus sends the
// pseudo-key "FocusLost", as the desktop does on focus loss, and mutes the sound until it comes
// back. Saved progress lives in the browser's IndexedDB: whatever the game wrote in a frame is
// flushed there at the end of that frame. Gamepads (the browser's Gamepad API, in its standard
// layout) play as on the desktop (platform/desktop/Gamepad.h): the d-pad and the left stick steer,
// A is "Enter", B and Start "Escape", X "R" and Y "Y".

#include "engine/Engine.h"
#include "platform/services/Runner.h"

#include <functional>
#include <string>

namespace platform::web {

struct WebOptions {
    bool showFps = false;
    /// Frames to run, then stop and tell the page the frame rate (0: until the page goes). With
    /// frames set, every frame is a fixed 1/60 s step. The page's mode (see index.html) can make
    /// the frames fixed steps that follow each other as fast as they can.
    int frames = 0;
    /// A scene whose frames need not wait for the display (the boot scene: its bar fills by game
    /// time): they follow each other in real time, drawn only when the browser shows a frame.
    std::string quickScene;
    /// Called when the page is hidden or about to go away (a phone going to its home screen, the
    /// tab closing): the game writes what it keeps only in memory. The storage is flushed after.
    std::function<void()> onSuspend;
    /// What the browser's storage did since the last frame (see storage.pre.js): writes that
    /// failed, for `reason` (a stored save that could not be read at the start makes each write
    /// one, as it is left out), and writes that reached IndexedDB.
    struct StorageNews {
        int failed = 0;
        int written = 0;
        std::string reason;
        /// The browser did not agree to keep the site's storage under pressure (said once).
        bool persistRefused = false;
    };
    std::function<void(const StorageNews&)> onStorage;

    /// The page's own menu (index.html) reaches the save through these; unset, it says it cannot.
    /// Whether the phone buzzes (the player's setting in the save; on when unset), and turning it
    /// on or off (false when it could not be kept).
    std::function<bool()> vibration;
    std::function<bool(bool)> setVibration;
    /// Writes a copy of the save at `file` for the page to download; "" or why it could not.
    std::function<std::string(const std::string& file)> exportSave;
    /// What this start did with a save the page left in the data folder to be imported (see
    /// app::saves::importWaiting), for the page to show: "" when there was none.
    std::string importNews;
};

/// Installs the OpenAL backend (platform/openal, as on the desktop) over the browser's Web Audio
/// (the sound starts on the player's first touch, click or key, as browsers require). Returns
/// whether it is in use: not in the page's fast and bench modes, whose frames run quicker than real
/// time (the silent backend keeps the game's time there).
bool installWebAudio(engine::Engine& engine);

/// Runs frames until the game asks to quit or `frames` ran. Returns a process exit code (1 when
/// there is no WebGL 2: the page then says so).
int runWeb(engine::Engine& engine, const WebOptions& options);

/// runWeb behind the runner contract, as "web" in the browser build's runner table: it takes the
/// frames, the frame-time display, the suspend and the storage news of the options (the page has
/// its own size, and no virtual pad), and says the run cannot quit (the browser closes the page).
const services::IRunner& webRunner();

} // namespace platform::web
