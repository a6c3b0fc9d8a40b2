#pragma once
// What a running car gift tells the gift display and the run report: how much of its effect is
// still to come, and what it has destroyed so far.

#include <map>
#include <string>

namespace Structure::CoreLayer::Interfaces::Objects {

class IGiftProgress {
public:
    virtual ~IGiftProgress() = default;

    /// The share of the effect still to come: 1 when consumed, falling to 0 when it ends. It is an
    /// estimate where the end depends on the car (an acceleration, a landing) or on enemies.
    [[nodiscard]] virtual float RemainingShare() const = 0;
    /// Objects the gift has taken out of play so far, by the tag of what it hit ("barrier",
    /// "enemyCar", "fightingEnemy", "enemyProjectile").
    [[nodiscard]] virtual const std::map<std::string, int>& DestroyedByTag() const = 0;
};

} // namespace Structure::CoreLayer::Interfaces::Objects
