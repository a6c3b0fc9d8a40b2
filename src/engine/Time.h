#pragma once
// The driven clock. Nothing reads the machine's clock: the desktop loop feeds real elapsed time,
// tests and the bot feed a fixed step, so no test ever sleeps.

namespace engine {

struct Clock {
    static constexpr double kFixedStep = 0.02;   // seconds of game time per physics step
    static constexpr double kMaxFrameTime = 0.1; // a longer frame is cut to this (no catch-up spiral)
    static constexpr int kMaxFixedStepsPerFrame = 8;
    static constexpr double kEpsilon = 1e-9; // a deadline this close counts as reached

    double gameTime = 0;     // scaled, frozen while the time scale is 0
    double unscaledTime = 0; // unscaled, advances every frame
    double realTime = 0;     // real time since start, as fed by the driver
    double frameTime = 0;    // scaled duration of this frame (fixed step inside physics steps)
    double unscaledFrameTime = 0;
    double timeScale = 1;
    double fixedAccumulator = 0;
    long long frameCount = 0;
    bool inFixedStep = false;
};

class Engine;

/// Read access to the current engine's clock, for game code.
struct Time {
    static double deltaTime();         // frame time, scaled (the fixed step during physics)
    static double unscaledDeltaTime(); // frame time, unscaled
    static double time();              // game time
    static double unscaledTime();
    static double realtimeSinceStartup();
    static double timeScale();
    static void setTimeScale(double scale);
    static double fixedDeltaTime() { return Clock::kFixedStep; }
    static long long frameCount();
};

} // namespace engine
