#pragma once
// An object that can rise to the flight height and come down to the road again.

#include "engine/Callback.h"

namespace Structure::CoreLayer::Interfaces::Helpers {

class IFlayable {
public:
    virtual ~IFlayable() = default;

    /// Starts rising; `seconds` sets the climb rate. A climb or descent under way is stopped
    /// first and its after-callbacks raised.
    virtual void Flay(float seconds) = 0;
    /// Starts descending to the road height, on the same rules.
    virtual void Land(float seconds) = 0;
    /// Whether Flay / Land are accepted now; callers skip the request when not.
    [[nodiscard]] virtual bool CanFlay() const = 0;
    [[nodiscard]] virtual bool CanLand() const = 0;

    /// Raised when a climb reaches the flight height or is interrupted.
    virtual void AddAfterFlayingAction(const engine::Action& action) = 0;
    virtual void RemoveAfterFlayingAction(const engine::Action& action) = 0;
    /// Raised when a descent reaches the road or is interrupted.
    virtual void AddAfterLandingAction(const engine::Action& action) = 0;
    virtual void RemoveAfterLandingAction(const engine::Action& action) = 0;
};

} // namespace Structure::CoreLayer::Interfaces::Helpers
