/*
 * Calls the engine's frame in a plain loop without waiting between frames, and offers that loop as
 * a stateless runner shared by the whole process.
 */
#include "platform/headless/HeadlessRunner.h"

#include "engine/Engine.h"

namespace platform::headless {

long long runHeadless(engine::Engine& engine, const HeadlessOptions& options) {
    long long n = 0;
    // With a limit of 60 the loop ends after n reaches 60, unless the callback stops it earlier.
    // With no limit and no callback exactly one frame runs.
    while (options.frames <= 0 || n < options.frames) {
        engine.frame(options.stepOf ? options.stepOf(n + 1) : options.step);
        ++n;
        if (options.keepRunning && !options.keepRunning(n)) break;
        if (options.frames <= 0 && !options.keepRunning) break; // nothing would ever stop it
    }
    return n;
}

namespace {
class HeadlessRunner final : public services::IRunner {
public:
    [[nodiscard]] bool showsGame() const override { return false; }
    [[nodiscard]] bool canQuit() const override { return true; }
    [[nodiscard]] bool reportsToConsole() const override { return false; }
    void installAudio(engine::Engine&) const override {}
    [[nodiscard]] std::unique_ptr<services::IVirtualPad> openVirtualPad() const override { return nullptr; }
    // The step is not copied, so without stepOf each frame advances the default 1/60 s.
    int run(engine::Engine& engine, const services::RunOptions& options) const override {
        HeadlessOptions h;
        h.frames = options.frames;
        h.keepRunning = options.keepRunning;
        h.stepOf = options.stepOf;
        runHeadless(engine, h);
        return 0;
    }
};
} // namespace

const services::IRunner& headlessRunner() {
    static const HeadlessRunner runner;
    return runner;
}

} // namespace platform::headless
