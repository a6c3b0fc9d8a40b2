#pragma once
// What a run keeps across scene loads: typed slots, one object of each type, that the layers of
// the game add (an open database, update services, a pool of templates). Each engine holds one run
// state for its whole life; the static facades of the game read the run state at work, found the
// way the Time API finds its clock (RunStateScope).
//
// Everything here is used from the frame thread only.

#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace engine {

class RunState : public std::enable_shared_from_this<RunState> {
public:
    RunState() = default;
    ~RunState() { clear(); }
    RunState(const RunState&) = delete;
    RunState& operator=(const RunState&) = delete;

    /// Makes the slot of type T from `args`. Throws std::logic_error when the run state holds one.
    template <class T, class... Args>
    T& emplace(Args&&... args) {
        if (find<T>() != nullptr)
            throw std::logic_error(std::string("the run state holds a slot of type ") + typeid(T).name() +
                                   " already");
        auto slot = std::make_unique<Slot<T>>(std::forward<Args>(args)...);
        T& value = slot->value;
        slots_.push_back({std::type_index(typeid(T)), std::move(slot)});
        return value;
    }

    /// The slot of type T, or nullptr when none was made.
    template <class T>
    [[nodiscard]] T* find() {
        for (auto& [type, slot] : slots_)
            if (type == std::type_index(typeid(T))) return &static_cast<Slot<T>*>(slot.get())->value;
        return nullptr;
    }

    /// The slot of type T. Throws std::logic_error naming the type when none was made.
    template <class T>
    [[nodiscard]] T& get() {
        if (T* value = find<T>()) return *value;
        throw std::logic_error(std::string("the run state has no slot of type ") + typeid(T).name() +
                               " (the run was not composed with it)");
    }

    /// Ends every slot, the last made first: a slot may use the ones made before it.
    void clear();

    /// The run state of the engine running a frame, loading a scene or tearing down, or else the
    /// newest one put at work (RunStateScope). Throws std::logic_error when none is at work.
    static RunState& atWork();
    /// The same, or nullptr when none is at work.
    static RunState* atWorkOrNull();
    /// For a new engine: the newest run state at work that is not another engine's own, shared
    /// with whoever owns it (one not owned by a shared_ptr is referred to, and must outlive the
    /// engine), or else a new empty one, the engine's own. Two engines alive at once thus share
    /// a run only when it was made for them (Structure::ProcessState).
    static std::shared_ptr<RunState> joinAtWork();

private:
    struct SlotBase {
        virtual ~SlotBase() = default;
    };
    template <class T>
    struct Slot final : SlotBase {
        template <class... Args>
        explicit Slot(Args&&... args) : value(std::forward<Args>(args)...) {}
        T value;
    };
    std::vector<std::pair<std::type_index, std::unique_ptr<SlotBase>>> slots_;
    bool engineOwn_ = false; // made by joinAtWork for an engine: never joined by another
};

/// Puts a run state at work for as long as it lives, as TimeSource puts a clock behind Time: an
/// engine holds one for its whole life and one around each frame, scene load and teardown; code
/// that runs without an engine (save tools, tests) holds its own. Scopes may end in any order;
/// each takes only itself away.
class RunStateScope {
public:
    explicit RunStateScope(RunState& state);
    ~RunStateScope();
    RunStateScope(const RunStateScope&) = delete;
    RunStateScope& operator=(const RunStateScope&) = delete;

private:
    friend class RunState;
    RunState* state_;
};

} // namespace engine
