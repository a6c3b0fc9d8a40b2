/*
 * Runs the engine in an SDL window drawn with OpenGL. After the window, renderer, services and
 * sound are set up, each pass of the loop drains the events, picks the time step, updates the
 * screen size, runs one engine frame, saves a screenshot if due and swaps. Drawing happens through
 * a hook set on the engine, which reads the drawable size and overlays that the loop refreshes
 * before each frame. The runner class at the end maps the general run options onto this loop.
 */
#include "platform/sdl/DesktopRunner.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "platform/gl/Renderer.h"
#include "platform/gl/Screenshot.h"
#include "platform/openal/OpenAlAudioBackend.h"
#include "platform/sdl/Gamepad.h"
#include "platform/sdl/Input.h"
#include "platform/sdl/SdlServices.h"
#include "platform/sdl/VirtualPad.h"
#include "platform/sdl/Window.h"
#include "platform/services/RunnerSupport.h"
#include "platform/services/ToastOverlay.h"

#include <SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <memory>

namespace platform::sdl {
namespace {

/// "shot.png" and frame 120 give "shot-120.png".
std::string seriesFile(const std::string& file, int frame) {
    // A dot counts as an extension only after the last slash: "out.d/shot" has none, so frame 120
    // gives "out.d/shot-120.png".
    const std::size_t dot = file.rfind('.');
    const std::size_t slash = file.find_last_of("/\\");
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return fmt::format("{}-{}{}", hasExtension ? file.substr(0, dot) : file, frame,
                       hasExtension ? file.substr(dot) : std::string(".png"));
}

} // namespace

bool installDesktopAudio(engine::Engine& engine) {
    return openal::installOpenAl(engine, "OpenAL Soft");
}

// Blocks until the run ends. Returns 1 when the window or renderer cannot start or a screenshot
// fails, otherwise 0.
int runDesktop(engine::Engine& engine, const DesktopOptions& options) {
    // A run of so many frames steps 1/60 s at a time; one until the window is closed (0) follows
    // the clock, and its screenshot is of the frame drawn as it closes.
    const bool fixedStep = options.frames > 0;
    const int frameLimit = options.frames;

    WindowOptions wo;
    wo.width = std::max(options.width, 64);
    wo.height = std::max(options.height, 64);
    wo.gles = options.gles;
    // Fixed-step runs render as fast as they can; interactive runs follow the display.
    wo.vsync = options.vsync && !fixedStep;
    std::unique_ptr<Window> window;
    std::unique_ptr<gl::Renderer> renderer;
    try {
        window = std::make_unique<Window>(wo);
        engine::log().info("OpenGL {}", window->describe());
        renderer = std::make_unique<gl::Renderer>(window->dialect(), engine.resources().root());
    } catch (const std::exception& e) {
        engine::log().error("cannot start the desktop window: {}", e.what());
        return 1;
    }

    const services::LentServices lent(engine, std::make_shared<SdlClipboard>(),
                                      std::make_shared<SdlWebLinkOpener>());
    installDesktopAudio(engine);
    // The toast belongs to lent, which must stay alive while the overlays point at it.
    services::ToastOverlay& toast = lent.toast();

    gl::Overlays overlays;
    overlays.toast = &toast;
    Gamepads gamepads;
    glm::ivec2 drawable = window->drawableSize();
    // The hook captures locals by reference, so it may be called only while they exist, and it
    // sees each new value the loop assigns.
    engine.renderHook = [&] {
        // Read when the frame is drawn, so the hint names the keys of the screen it is drawn over.
        renderer->render(engine, drawable, overlays);
    };

    services::FrameMeter meter;
    const Uint64 frequency = SDL_GetPerformanceFrequency();
    Uint64 last = SDL_GetPerformanceCounter();
    int exitCode = 0;
    for (int frame = 0; frameLimit == 0 || frame < frameLimit; ++frame) {
        bool quit = false;
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            // When the steps are supplied from outside, live input is dropped; only quit and
            // window events pass.
            if (options.stepOf && event.type != SDL_QUIT && event.type != SDL_WINDOWEVENT) continue;
            // An event the gamepads take does not reach the window's translation.
            if (gamepads.handle(event, engine)) continue;
            switch (translateEvent(event, *window, engine)) {
            case WindowChange::Quit:
                quit = true;
                break;
            case WindowChange::Minimized:
                // The pointer is null when the sound runs on another backend, which then has
                // nothing to pause.
                if (auto* al = openal::openAlOf(engine)) al->pauseDevice(true);
                break;
            case WindowChange::Restored:
                if (auto* al = openal::openAlOf(engine)) al->pauseDevice(false);
                break;
            case WindowChange::None:
                break;
            }
        }
        // Closed: a screenshot still wants its last frame drawn.
        if (quit && options.screenshotFile.empty()) break;

        const Uint64 now = SDL_GetPerformanceCounter();
        // Spans the whole previous pass, including the swap and the frame-cap delay.
        const double measured = double(now - last) / double(frequency);
        last = now;
        meter.add(measured);
        // Supplied steps come first, then the fixed 1/60 s, then the clock. Frames count from 0
        // here but from 1 for stepOf.
        const double step = options.stepOf ? options.stepOf(frame + 1) : fixedStep ? 1.0 / 60 : measured;

        drawable = window->drawableSize();
        engine.ui().setScreenSize(drawable.x, drawable.y);
        // No label below 12 points of the desktop (more pixels on a high-density screen).
        engine.ui().setMinTextPixels(engine::kMinTextPoints * float(drawable.x) /
                                     float(std::max(1, window->size().x)));
        toast.advance(step);
        overlays.frameStats = options.showFps ? meter.text() : std::string();
        engine.frame(step);
        if (engine.services().quitRequested) quit = true; // the game's own way out (its Exit button)

        // With a limit of 120 the last frame is number 119 here. After a close request with a
        // screenshot wanted, the loop comes this far once more so that the frame gets drawn.
        const bool last_frame = quit || (frameLimit != 0 && frame + 1 == frameLimit);
        const bool series = options.screenshotEvery > 0 && (frame + 1) % options.screenshotEvery == 0;
        if ((last_frame || series) && !options.screenshotFile.empty()) {
            try {
                // The last frame takes the plain name even when it also falls in the series: with
                // a shot every 30 frames and a limit of 120, the files are numbered 30, 60 and 90,
                // and the fourth has no number.
                const std::string file =
                    last_frame ? options.screenshotFile : seriesFile(options.screenshotFile, frame + 1);
                // Must come before the swap, after which the contents of the back buffer are
                // undefined.
                gl::writePng(gl::readFramebuffer(drawable), file);
                engine::log().info("wrote {}", file);
            } catch (const std::exception& e) {
                engine::log().error("{}", e.what());
                // The run goes on after a failed screenshot and reports it only through the exit
                // code.
                exitCode = 1;
            }
        }
        window->swap();
        if (quit) break;

        if (!fixedStep && options.fpsCap > 0) {
            const double spent = double(SDL_GetPerformanceCounter() - now) / double(frequency);
            // At a cap of 50 the budget is 20 ms; if 12.5 ms are spent, the remaining 7.5 are cut
            // to a delay of 7 ms.
            const double budget = 1.0 / options.fpsCap;
            if (spent < budget) SDL_Delay(Uint32((budget - spent) * 1000));
        }
    }
    renderer.reset(); // GL objects go before their context
    return exitCode;
}

namespace {
class DesktopRunner final : public services::IRunner {
public:
    [[nodiscard]] bool showsGame() const override { return true; }
    [[nodiscard]] bool canQuit() const override { return true; }
    [[nodiscard]] bool reportsToConsole() const override { return false; }
    void installAudio(engine::Engine& engine) const override { installDesktopAudio(engine); }
    [[nodiscard]] std::unique_ptr<services::IVirtualPad> openVirtualPad() const override {
        return std::make_unique<VirtualPad>();
    }
    // The vertical sync and frame cap settings are not part of this mapping and keep the defaults
    // of DesktopOptions.
    int run(engine::Engine& engine, const services::RunOptions& options) const override {
        DesktopOptions d;
        d.width = options.width;
        d.height = options.height;
        d.showFps = options.showFps;
        d.screenshotFile = options.screenshotFile;
        d.screenshotEvery = options.screenshotEvery;
        d.frames = options.frames;
        d.gles = options.gles;
        d.stepOf = options.stepOf;
        return runDesktop(engine, d);
    }
};
} // namespace

const services::IRunner& desktopRunner() {
    // Built on the first call and kept until the program ends, so the reference stays valid for
    // callers.
    static const DesktopRunner runner;
    return runner;
}

} // namespace platform::sdl
