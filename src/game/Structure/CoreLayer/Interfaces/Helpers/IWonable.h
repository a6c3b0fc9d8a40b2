#pragma once
// Marks an object that can win the level; it has no operations.

namespace Structure::CoreLayer::Interfaces::Helpers {

class IWonable {
public:
    virtual ~IWonable() = default;
};

} // namespace Structure::CoreLayer::Interfaces::Helpers
