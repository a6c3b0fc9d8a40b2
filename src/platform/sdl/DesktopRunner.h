#pragma once
// The desktop frame loop: window, input, sound, services and rendering around an engine.

#include "engine/Fwd.h"
#include "platform/services/Runner.h"

#include <functional>
#include <string>

namespace platform::sdl {

struct DesktopOptions {
    int width = 540;
    int height = 960;
    bool showFps = false;
    std::string screenshotFile;
    /// With a screenshot file: also every this many frames, as FILE-<frame>.png (0: the last only).
    int screenshotEvery = 0;
    int frames = 0; // 0 = run until closed
    bool vsync = true;
    int fpsCap = 120;
    bool gles = false;
    /// When set, called before every frame with its number (1-based); gives that frame's step
    /// instead of the measured one, and the window's own input is not taken (a replay plays).
    std::function<double(long long frame)> stepOf;
};

/// Opens the window, installs the OpenAL audio backend (falls back to the headless one), the
/// toast, clipboard and web-link services, feeds the engine real time (fixed 1/60 s steps when
/// frames are set), renders through engine.renderHook, writes the screenshot of the last frame
/// (the last of `frames`, or the one drawn as the window closes or the game quits). Returns a
/// process exit code.
int runDesktop(engine::Engine& engine, const DesktopOptions& options);

/// Installs the OpenAL backend on the engine unless no device opens (then the current backend
/// stays and the reason is logged once). Returns whether OpenAL is in use. runDesktop calls it;
/// an app may call it earlier, before the first scene starts its sounds.
bool installDesktopAudio(engine::Engine& engine);

/// runDesktop behind the runner contract, as "desktop" in the desktop build's runner table, with
/// OpenAL's sound and SDL's virtual pad.
const services::IRunner& desktopRunner();

} // namespace platform::sdl
