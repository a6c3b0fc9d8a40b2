// One frame, in the order written at the top of Engine.h.
#include "engine/Engine.h"

#include "engine/Log.h"

#include <algorithm>

namespace engine {

// Empties the queue in arrival order. Each event leaves the queue before it is handled, so one
// whose handler throws is not delivered again, and input queued by a handler is still taken in
// this same frame.
void Engine::dispatchInput() {
    while (!input_.empty()) {
        InputEvent e = std::move(input_.front());
        input_.pop_front();
        if (inputTaken) inputTaken(clock_.frameCount, e);
        try {
            switch (e.kind) {
            case InputKind::PointerDown:
                ui_.pointerDown(e.position, e.pointer);
                break;
            case InputKind::PointerMove:
                ui_.pointerMove(e.position, e.pointer);
                break;
            case InputKind::PointerUp:
                ui_.pointerUp(e.position, e.pointer);
                break;
            case InputKind::KeyDown:
                ui_.keyDown(e.key);
                break;
            case InputKind::KeyUp:
                ui_.keyUp(e.key);
                break;
            }
        } catch (const std::exception& ex) {
            // A failing button handler must not stop the frame; it is counted like a hook error.
            ++hookErrors_;
            lastHookError_ = std::string("input handler: ") + ex.what();
            log().error("a button handler failed: {}", ex.what());
        }
    }
}

// The hooks run before the physics step, so what they change on a body is in place when that body
// moves.
void Engine::fixedStep() {
    clock_.inFixedStep = true;
    runHook(kHookFixedUpdate, &Component::onFixedUpdate);
    physics_.step(Clock::kFixedStep);
    clock_.inFixedStep = false;
}

void Engine::frame(double realSeconds) {
    const TimeSource atWork(clock_);
    const RunStateScope runAtWork(*runState_);
    // Only the cut value drives unscaled, game and fixed time; realTime takes the full value. With
    // a time scale of 0.5, a dt of 0.04 gives a frameTime of 0.02.
    const double dt = std::clamp(realSeconds, 0.0, Clock::kMaxFrameTime);
    ++clock_.frameCount;
    if (frameBegun) frameBegun(clock_.frameCount, realSeconds);
    clock_.realTime += std::max(0.0, realSeconds);
    clock_.unscaledTime += dt;
    clock_.unscaledFrameTime = dt;
    clock_.frameTime = dt * clock_.timeScale;
    clock_.gameTime += clock_.frameTime;

    // 1. input
    dispatchInput();
    // 2. starts, then fixed steps
    runStarts();
    clock_.fixedAccumulator += clock_.frameTime;
    int steps = 0;
    // Time short of a whole step carries over: 0.05 s from an empty accumulator runs two steps of
    // 0.02 and leaves 0.01. The epsilon admits a step that rounding left a hair short.
    while (clock_.fixedAccumulator + Clock::kEpsilon >= Clock::kFixedStep &&
           steps < Clock::kMaxFixedStepsPerFrame) {
        clock_.fixedAccumulator -= Clock::kFixedStep;
        fixedStep();
        ++steps;
        // Components made live during the step get onStart here, since runHook() would pass over
        // them in the next step.
        runStarts();
    }
    // At the cap the backlog is dropped; carried over, it would make the following frames run
    // extra steps too. A slightly negative remainder, which the epsilon allows, is kept.
    if (steps == Clock::kMaxFixedStepsPerFrame)
        clock_.fixedAccumulator = std::min(clock_.fixedAccumulator, 0.0);
    // 3. frame hooks
    runStarts();
    runHook(kHookUpdate, &Component::onUpdate);
    // 4. routines
    resumeRoutines(WaitKind::NextFrame);
    // 5. late hooks
    runHook(kHookLateUpdate, &Component::onLateUpdate);
    // 6. rendering
    if (renderHook) renderHook();
    // 7. end-of-frame routines
    resumeRoutines(WaitKind::EndOfFrame);
    // Takes the unscaled dt, so audio keeps advancing while the time scale is 0.
    audio_.advance(dt);
    // 8. destroys, then a scene load
    processDestroys();
    compactLive();
    if (hasPendingScene_) {
        // Cleared before loading, so a failed load is not tried again next frame.
        hasPendingScene_ = false;
        const std::string name = std::move(pendingScene_);
        try {
            loadSceneNow(name);
        } catch (const std::exception& e) {
            log().error("cannot load the scene '{}': {}", name, e.what());
            sceneLoadFailed.raise(name, e.what());
        }
    }
}

} // namespace engine
