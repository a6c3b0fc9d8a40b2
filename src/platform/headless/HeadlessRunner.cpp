/*
 * Steps the engine in a plain loop until the frame count is reached or keepRunning returns false;
 * without either limit it runs a single frame.
 */
#include "platform/headless/HeadlessRunner.h"

#include "engine/Engine.h"

namespace platform::headless {

long long runHeadless(engine::Engine& engine, const HeadlessOptions& options) {
    long long n = 0;
    while (options.frames <= 0 || n < options.frames) {
        engine.frame(options.stepOf ? options.stepOf(n + 1) : options.step);
        ++n;
        if (options.keepRunning && !options.keepRunning(n)) break;
        if (options.frames <= 0 && !options.keepRunning) break; // nothing would ever stop it
    }
    return n;
}

} // namespace platform::headless
