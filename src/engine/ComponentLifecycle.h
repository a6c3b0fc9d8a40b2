#pragma once
// What the objects of a scene ask of the engine that runs it as their components come and go:
// the creation hooks, being filed under (or taken off) the frame hooks, and the routines they host.
// Engine is one; an object reaches it through its scene.

#include "engine/Fwd.h"
#include "engine/Routine.h"

namespace engine {

class ComponentLifecycle {
public:
    /// Runs onCreate once, for a component that has become active in a scene.
    virtual void ensureCreated(Component& c) = 0;
    /// Files an enabled, active component under its frame hooks (onEnable runs).
    virtual void makeLive(Component& c) = 0;
    /// Takes a live component off its frame hooks (onDisable runs).
    virtual void makeDead(Component& c) = 0;
    virtual RoutineHandle startRoutine(Component& host, Routine routine) = 0;
    virtual void stopRoutines(const Component& host) = 0;

protected:
    ~ComponentLifecycle() = default;
};

} // namespace engine
