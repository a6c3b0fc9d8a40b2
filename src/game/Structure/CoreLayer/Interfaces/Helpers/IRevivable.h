#pragma once
// An object that can be brought back into play at full health after being killed.

namespace Structure::CoreLayer::Interfaces::Helpers {

class IRevivable {
public:
    virtual ~IRevivable() = default;

    virtual void Revive() = 0;
};

} // namespace Structure::CoreLayer::Interfaces::Helpers
