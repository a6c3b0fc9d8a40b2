#include "engine/RunState.h"

#include <algorithm>

namespace engine {

namespace {

std::vector<const RunStateScope*>& scopes() {
    static std::vector<const RunStateScope*> s; // newest last
    return s;
}

} // namespace

void RunState::clear() {
    // At work while its slots end: a slot may still reach the others through the static facades.
    const RunStateScope self(*this);
    while (!slots_.empty()) {
        // Ended in place: while it ends it is still found, as are the ones made before it.
        std::unique_ptr<SlotBase>& last = slots_.back().second;
        delete last.get();
        (void)last.release();
        slots_.pop_back();
    }
}

RunState& RunState::atWork() {
    if (RunState* state = atWorkOrNull()) return *state;
    throw std::logic_error("no run state is at work: no engine is alive and none was put at work");
}

RunState* RunState::atWorkOrNull() {
    const auto& s = scopes();
    return s.empty() ? nullptr : s.back()->state_;
}

std::shared_ptr<RunState> RunState::joinAtWork() {
    const auto& s = scopes();
    for (auto it = s.rbegin(); it != s.rend(); ++it) {
        RunState* state = (*it)->state_;
        if (state->engineOwn_) continue;
        if (std::shared_ptr<RunState> owned = state->weak_from_this().lock()) return owned;
        return {std::shared_ptr<RunState>(), state};
    }
    auto own = std::make_shared<RunState>();
    own->engineOwn_ = true;
    return own;
}

RunStateScope::RunStateScope(RunState& state) : state_(&state) {
    scopes().push_back(this);
}

RunStateScope::~RunStateScope() {
    auto& s = scopes();
    const auto it = std::find(s.rbegin(), s.rend(), this);
    if (it != s.rend()) s.erase(std::next(it).base());
}

} // namespace engine
