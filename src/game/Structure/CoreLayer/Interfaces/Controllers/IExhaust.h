#pragma once
// The exhaust effects of a car.

namespace Structure::CoreLayer::Interfaces::Controllers {

class IExhaust {
public:
    virtual ~IExhaust() = default;

    virtual void DeActivate() = 0;
    virtual void ActivateFire() = 0;
    virtual void ActivateSmoke() = 0;
};

} // namespace Structure::CoreLayer::Interfaces::Controllers
