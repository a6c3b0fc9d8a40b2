#pragma once
// Runs the engine without a window, sound card or real clock: every frame advances a fixed step.

#include "engine/Fwd.h"
#include "platform/services/Runner.h"

#include <functional>

namespace platform::headless {

struct HeadlessOptions {
    int frames = 0;           // 0: until `keepRunning` says stop
    double step = 1.0 / 60.0; // seconds of real time per frame
    /// Called after every frame with its number (1-based); return false to stop.
    std::function<bool(long long frame)> keepRunning;
    /// When set, called before every frame with its number (1-based); gives that frame's step
    /// instead of `step` (replays feed the steps they recorded).
    std::function<double(long long frame)> stepOf;
};

/// Returns the number of frames run.
long long runHeadless(engine::Engine& engine, const HeadlessOptions& options);

/// runHeadless behind the runner contract, as "headless" in every build's runner table: it
/// takes the frames, the steps and `keepRunning` of the options, and returns 0.
const services::IRunner& headlessRunner();

} // namespace platform::headless
