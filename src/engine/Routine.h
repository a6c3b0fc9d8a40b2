#pragma once
// Timed routines: C++20 coroutines hosted by a component.
//
//     engine::Routine Blink(float period) {
//         for (;;) { toggle(); co_await engine::WaitForSeconds{period}; }
//     }
//     auto handle = startRoutine(Blink(0.5f));   // runs up to its first wait at once
//     handle.stop();                              // frees the frame; safe from inside the routine
//
// Waits: WaitForSeconds (game time: stretched by the time scale, frozen at 0),
// WaitForSecondsRealtime, WaitForEndOfFrame, NextFrame. A wait always lasts at least until the
// next frame, except WaitForEndOfFrame, which resumes at the end of the current one. Destroying or
// deactivating the host ends its routines. An exception escaping a routine ends it and is logged.

#include <coroutine>
#include <exception>
#include <memory>
#include <string>

namespace engine {

class Component;
struct RoutineState;

enum class WaitKind { None, NextFrame, GameTime, RealTime, EndOfFrame };

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;
        WaitKind waitKind = WaitKind::None;
        double waitSeconds = 0;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
        std::exception_ptr error;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(other.handle_) { other.handle_ = nullptr; }
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = other.handle_;
            other.handle_ = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    /// Hands the coroutine frame over to the scheduler.
    Handle release() {
        Handle h = handle_;
        handle_ = nullptr;
        return h;
    }

private:
    Handle handle_;
};

namespace detail {
struct WaitBase {
    [[nodiscard]] bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};
} // namespace detail

struct WaitForSeconds : detail::WaitBase {
    double seconds = 0;
    explicit WaitForSeconds(double s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().waitKind = WaitKind::GameTime;
        h.promise().waitSeconds = seconds;
    }
};

struct WaitForSecondsRealtime : detail::WaitBase {
    double seconds = 0;
    explicit WaitForSecondsRealtime(double s) : seconds(s) {}
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().waitKind = WaitKind::RealTime;
        h.promise().waitSeconds = seconds;
    }
};

struct WaitForEndOfFrame : detail::WaitBase {
    void await_suspend(Routine::Handle h) const noexcept { h.promise().waitKind = WaitKind::EndOfFrame; }
};

struct NextFrame : detail::WaitBase {
    void await_suspend(Routine::Handle h) const noexcept { h.promise().waitKind = WaitKind::NextFrame; }
};

/// Stops a started routine. Copies share the routine; an empty or finished handle does nothing.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RoutineState> s) : state_(std::move(s)) {}
    void stop();
    /// True while the routine has not finished and was not stopped.
    [[nodiscard]] bool running() const;
    explicit operator bool() const { return running(); }
    friend bool operator==(const RoutineHandle& a, const RoutineHandle& b) {
        return !a.state_.owner_before(b.state_) && !b.state_.owner_before(a.state_);
    }

private:
    std::weak_ptr<RoutineState> state_;
};

} // namespace engine
