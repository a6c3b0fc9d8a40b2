#pragma once
// The health bar of a vehicle (the player's car and both enemy kinds): a 0..100 progress bar
// among the component's descendants, which clamps the value itself.
//
// A bar authored hidden shows itself at the first change: a decrease activates the bar's parent
// object when it is inactive, an increase enables the canvas on that parent when it is disabled.

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Widgets.h"

namespace Structure::CoreLayer::Controllers {

class HealthProgress : public engine::Component {
public:
    HealthProgress() = default;

    void onCreate() override;

    void Increase(float value);
    void Decrease(float value);
    /// The bar's value; 0 when there is no bar.
    [[nodiscard]] float GetValue() const;

private:
    /// The bar, looked up again while it has not been found (its object may become live later
    /// than this component). Null, with one logged error, when the object has none.
    engine::ProgressBar* bar() const;

    mutable engine::Ref<engine::ProgressBar> _healthProgress;
    mutable bool _reportedMissing = false;
};

} // namespace Structure::CoreLayer::Controllers
