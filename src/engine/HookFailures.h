#pragma once
// Where a subsystem that calls into components (the physics' trigger handlers) reports an
// exception that escaped one: the engine logs and counts it as it does for its own hooks
// (Engine::hookErrors()), and the caller goes on with the next component.

#include "engine/Fwd.h"

namespace engine {

class HookFailures {
public:
    /// `hook` names what was called ("onTriggerEnter"), `what` is the exception's message.
    virtual void reportHookError(const Component& c, const char* hook, const char* what) = 0;

protected:
    ~HookFailures() = default;
};

} // namespace engine
