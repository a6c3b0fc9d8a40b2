/*
 * Opens a window, lends the engine desktop services and drives its frames until the player quits
 * or a frame limit is reached. Each pass polls events, picks a time step, sets the overlays, runs
 * engine.frame(), takes a screenshot if one is due and swaps. Drawing goes through renderHook,
 * which shares the renderer, the drawable size and the overlays with the loop by reference, so the
 * loop refreshes them before it calls engine.frame().
 */
#include "platform/desktop/DesktopRunner.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/desktop/Gamepad.h"
#include "platform/desktop/Input.h"
#include "platform/desktop/OpenAlAudioBackend.h"
#include "platform/desktop/Renderer.h"
#include "platform/desktop/Screenshot.h"
#include "platform/desktop/SdlServices.h"
#include "platform/desktop/Window.h"
#include "platform/services/ToastOverlay.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <memory>

namespace platform::desktop {
namespace {

/// Puts back what runDesktop changed on the engine, however it leaves.
struct EngineRestore {
    engine::Engine& engine;
    engine::Services previous;
    // The hook refers to locals of runDesktop, so it must not outlive the call; the services go
    // back to the copies held in previous.
    ~EngineRestore() {
        engine.renderHook = nullptr;
        engine.services().toast = previous.toast;
        engine.services().clipboard = previous.clipboard;
        engine.services().webLinks = previous.webLinks;
    }
};

/// Smoothed frame time for the corner display.
struct FrameMeter {
    double average = 1.0 / 60;
    // Each frame moves the average a twentieth of the way to the new time: from 16.7 ms, one frame
    // of 36.7 ms gives 17.7 ms.
    void add(double seconds) { average += (seconds - average) * 0.05; }
    [[nodiscard]] std::string text() const {
        return fmt::format("{:.1f} ms  {:.0f} fps", average * 1000, average > 0 ? 1 / average : 0.0);
    }
};

/// "shot.png" and frame 120 give "shot-120.png".
std::string seriesFile(const std::string& file, int frame) {
    const std::size_t dot = file.rfind('.');
    const std::size_t slash = file.find_last_of("/\\");
    // A dot counts only after the last slash: "out.d/shot" has no extension and gives
    // "out.d/shot-120.png".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return fmt::format("{}-{}{}", hasExtension ? file.substr(0, dot) : file, frame,
                       hasExtension ? file.substr(dot) : std::string(".png"));
}

} // namespace

bool installDesktopAudio(engine::Engine& engine) {
    return installOpenAl(engine, "OpenAL Soft");
}

int runDesktop(engine::Engine& engine, const DesktopOptions& options) {
    // A frame count or a screenshot file makes the run fixed-step. A file with no count means a
    // single frame; with neither, the limit is 0, which means no limit.
    const bool fixedStep = options.frames > 0 || !options.screenshotFile.empty();
    const int frameLimit = options.frames > 0 ? options.frames : (fixedStep ? 1 : 0);

    WindowOptions wo;
    wo.width = std::max(options.width, 64);
    wo.height = std::max(options.height, 64);
    wo.gles = options.gles;
    // Fixed-step runs render as fast as they can; interactive runs follow the display.
    wo.vsync = options.vsync && !fixedStep;
    std::unique_ptr<Window> window;
    std::unique_ptr<Renderer> renderer;
    // Nothing on the engine has changed yet, so a failure here can return without restoring.
    try {
        window = std::make_unique<Window>(wo);
        engine::log().info("OpenGL {}", window->describe());
        renderer = std::make_unique<Renderer>(window->dialect(), engine.resources().root());
    } catch (const std::exception& e) {
        engine::log().error("cannot start the desktop window: {}", e.what());
        return 1;
    }

    EngineRestore restore{engine, engine.services()};
    installDesktopAudio(engine);
    auto toast = std::make_shared<services::ToastOverlay>();
    engine.services().toast = toast;
    engine.services().clipboard = std::make_shared<SdlClipboard>();
    engine.services().webLinks = std::make_shared<SdlWebLinkOpener>();

    Overlays overlays;
    overlays.toast = toast.get();
    Gamepads gamepads;
    glm::ivec2 drawable = window->drawableSize();
    engine.renderHook = [&] { renderer->render(engine, drawable, overlays); };

    FrameMeter meter;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    int exitCode = 0;
    for (int frame = 0; frameLimit == 0 || frame < frameLimit; ++frame) {
        bool quit = false;
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            // With stepOf set, keyboard, mouse and gamepad events are dropped, so live input
            // cannot disturb the scripted steps.
            if (options.stepOf && event.type != SDL_QUIT && event.type != SDL_WINDOWEVENT) continue;
            if (gamepads.handle(event, engine)) continue;
            switch (translateEvent(event, *window, engine)) {
            case WindowChange::Quit:
                quit = true;
                break;
            case WindowChange::Minimized:
                if (auto* al = openAlOf(engine)) al->pauseDevice(true);
                break;
            case WindowChange::Restored:
                if (auto* al = openAlOf(engine)) al->pauseDevice(false);
                break;
            case WindowChange::None:
                break;
            }
        }
        if (quit) break;

        const Uint64 now = SDL_GetPerformanceCounter();
        const double measured = double(now - last) / double(frequency);
        last = now;
        meter.add(measured);
        // stepOf wins over the fixed 1/60 s, and that over the measured time; its frames count
        // from 1. The meter gets the measured time in each case.
        const double step = options.stepOf ? options.stepOf(frame + 1) : fixedStep ? 1.0 / 60 : measured;

        // Read after the events, so a resize reaches the layout and the renderer in this same
        // frame.
        drawable = window->drawableSize();
        engine.ui().setScreenSize(drawable.x, drawable.y);
        toast->advance(step);
        overlays.frameStats = options.showFps ? meter.text() : std::string();
        overlays.controlsHint = gamepads.hint();
        engine.frame(step);
        if (engine.services().quitRequested) quit = true; // the game's own way out (its Exit button)

        // The last frame takes the plain name even when it is due in the series: 120 frames with
        // one every 40 give shot-40.png, shot-80.png and shot.png.
        const bool last_frame = frameLimit != 0 && frame + 1 == frameLimit;
        const bool series = options.screenshotEvery > 0 && (frame + 1) % options.screenshotEvery == 0;
        if ((last_frame || series) && !options.screenshotFile.empty()) {
            try {
                const std::string file =
                    last_frame ? options.screenshotFile : seriesFile(options.screenshotFile, frame + 1);
                // Pixels are read before the swap, after which the back buffer's contents are
                // undefined. A failed write only turns the exit code to 1; the run goes on.
                writePng(readFramebuffer(drawable), file);
                engine::log().info("wrote {}", file);
            } catch (const std::exception& e) {
                engine::log().error("{}", e.what());
                exitCode = 1;
            }
        }
        window->swap();
        if (quit) break;

        if (!fixedStep && options.fpsCap > 0) {
            // At a cap of 60 the budget is 16.7 ms; 10 ms spent leaves 6.7, which the cast cuts to
            // a 6 ms delay.
            const double spent = double(SDL_GetPerformanceCounter() - now) / double(frequency);
            const double budget = 1.0 / options.fpsCap;
            if (spent < budget) SDL_Delay(Uint32((budget - spent) * 1000));
        }
    }
    renderer.reset(); // GL objects go before their context
    return exitCode;
}

} // namespace platform::desktop
