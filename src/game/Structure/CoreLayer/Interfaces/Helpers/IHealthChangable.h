#pragma once
// An object with a 0..100 health bar; reaching 0 destroys it with an explosion.

namespace Structure::CoreLayer::Interfaces::Helpers {

class IHealthChangable {
public:
    virtual ~IHealthChangable() = default;

    virtual void IncreaseHealth(float value) = 0;
    virtual void DecreaseHealth(float value) = 0;
};

} // namespace Structure::CoreLayer::Interfaces::Helpers
