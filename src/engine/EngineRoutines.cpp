// The routine scheduler: routines hosted by components, resumed in the phases of the frame they
// wait for, ended with their host.
#include "engine/Engine.h"

#include "engine/Log.h"

#include <algorithm>

namespace engine {

// Held strongly by the engine's list and weakly by RoutineHandle. It owns the coroutine frame:
// finish() destroys the frame and nulls the handle, so a second call frees nothing. hostToken
// tells whether host still points to a living component and must be tested before host is
// dereferenced.
struct RoutineState {
    Routine::Handle handle;
    Component* host = nullptr;
    std::weak_ptr<LifeToken> hostToken;
    WaitKind wait = WaitKind::None;
    double wakeAt = 0;
    long long waitFrame = 0;
    bool running = false;
    bool done = false;
    bool stopRequested = false;

    void finish() {
        done = true;
        if (handle) {
            handle.destroy();
            handle = nullptr;
        }
    }
};

void RoutineHandle::stop() {
    auto s = state_.lock();
    if (!s || s->done) return;
    // Destroying the frame of a coroutine that has not suspended is undefined behaviour, so a
    // routine that stops itself must leave finish() to resume().
    if (s->running) {
        s->stopRequested = true; // ends when it next suspends
    } else {
        s->finish();
    }
}

bool RoutineHandle::running() const {
    auto s = state_.lock();
    return s && !s->done && !s->stopRequested;
}

RoutineHandle Engine::startRoutine(Component& host, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return {};
    auto state = std::make_shared<RoutineState>();
    state->handle = h;
    state->host = &host;
    state->hostToken = host.lifeToken();
    h.promise().state = state.get();
    if (host.owner_ == nullptr || host.owner_->isTemplate() || !host.owner_->activeInHierarchy()) {
        log().warn("a routine cannot start on the inactive object '{}'",
                   host.owner_ ? host.owner_->path() : "?");
        state->finish();
        return {};
    }
    // Listed before its first step, so that stopRoutines() called from inside that step finds it.
    // A routine that ends in this step stays listed as done until resumeRoutines() sweeps it out.
    routines_.push_back(state);
    resume(*state);
    return RoutineHandle(state);
}

void Engine::resume(RoutineState& r) {
    r.running = true;
    // Cleared so that a suspension that sets no wait kind reads as None below and becomes
    // NextFrame instead of repeating the previous wait.
    r.handle.promise().waitKind = WaitKind::None;
    r.handle.resume();
    r.running = false;
    auto& promise = r.handle.promise();
    if (promise.error) {
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            if (auto* host = r.hostToken.expired() ? nullptr : r.host)
                reportHookError(*host, "a routine", e.what());
        } catch (...) {
            ++hookErrors_;
        }
        // The promise lives in the frame that finish() destroys, so nothing may use it after this.
        r.finish();
        return;
    }
    if (r.handle.done() || r.stopRequested) {
        r.finish();
        return;
    }
    r.wait = promise.waitKind == WaitKind::None ? WaitKind::NextFrame : promise.waitKind;
    r.waitFrame = clock_.frameCount;
    switch (r.wait) {
    case WaitKind::GameTime:
        // At gameTime 2.0 a wait of 0.5 seconds gives wakeAt 2.5.
        r.wakeAt = clock_.gameTime + promise.waitSeconds;
        break;
    case WaitKind::RealTime:
        r.wakeAt = clock_.realTime + promise.waitSeconds;
        break;
    default:
        r.wakeAt = 0;
        break;
    }
}

void Engine::resumeRoutines(WaitKind phase) {
    // Routines started during the pass are appended beyond n and wait for the next one. Done
    // entries are erased only after the loop, so the indices stay valid.
    const std::size_t n = routines_.size();
    bool anyDone = false;
    for (std::size_t i = 0; i < n; ++i) {
        RoutineState* r = routines_[i].get();
        if (r->done) {
            anyDone = true;
            continue;
        }
        if (r->running) continue;
        // An inactive host ends its routine for good rather than pausing it; the component's
        // enabled flag is not looked at.
        if (r->hostToken.expired() || r->host->owner_ == nullptr || !r->host->owner_->activeInHierarchy()) {
            r->finish();
            anyDone = true;
            continue;
        }
        // Outside the end-of-frame phase, a routine that suspended in frame 10 is due in frame 11
        // at the earliest, even after a wait of zero seconds.
        bool due = false;
        if (phase == WaitKind::EndOfFrame) {
            due = r->wait == WaitKind::EndOfFrame;
        } else if (clock_.frameCount > r->waitFrame) {
            switch (r->wait) {
            case WaitKind::NextFrame:
                due = true;
                break;
            case WaitKind::GameTime:
                due = clock_.gameTime + Clock::kEpsilon >= r->wakeAt;
                break;
            case WaitKind::RealTime:
                due = clock_.realTime + Clock::kEpsilon >= r->wakeAt;
                break;
            default:
                break;
            }
        }
        if (!due) continue;
        std::shared_ptr<RoutineState> keep = routines_[i]; // the vector may grow while it runs
        resume(*keep);
        if (keep->done) anyDone = true;
    }
    if (anyDone) std::erase_if(routines_, [](const auto& r) { return r->done; });
}

void Engine::stopRoutines(const Component& host) {
    for (auto& r : routines_) {
        if (r->host != &host || r->done) continue;
        if (r->running) {
            r->stopRequested = true;
        } else {
            r->finish();
        }
    }
}

// A routine asked to stop while running still counts until it suspends.
std::size_t Engine::routineCount() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const auto& r) { return !r->done; }));
}

void Engine::endAllRoutines() {
    for (auto& r : routines_)
        r->finish();
    routines_.clear();
}

} // namespace engine
