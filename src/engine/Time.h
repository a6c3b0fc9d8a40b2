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

/// Puts a clock behind the static Time API for as long as it lives. An engine holds one for its
/// whole life and one around each frame, scene load and teardown, so Time reads the clock of the
/// engine that is running a frame, or else of the newest engine alive. Sources may end in any
/// order; each takes only itself away. The frame loop is single-threaded, and so is this.
class TimeSource {
public:
    explicit TimeSource(Clock& clock);
    ~TimeSource();
    TimeSource(const TimeSource&) = delete;
    TimeSource& operator=(const TimeSource&) = delete;

private:
    friend struct Time;
    Clock* clock_;
};

/// Read access to the clock of the engine at work (see TimeSource), for game code. Each throws
/// std::logic_error when no engine is alive.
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

private:
    static Clock& current();
};

} // namespace engine
