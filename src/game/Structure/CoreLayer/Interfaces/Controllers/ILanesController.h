#pragma once
// Holds the road's lanes in lane-number order.

#include "Structure/CoreLayer/Interfaces/Objects/ILane.h"

#include "engine/Ref.h"

#include <vector>

namespace Structure::CoreLayer::Interfaces::Controllers {

class ILanesController {
public:
    virtual ~ILanesController() = default;

    /// The lanes, lane 0 first. Handles, because lanes are scene objects kept across frames.
    [[nodiscard]] virtual const std::vector<engine::Ref<Objects::ILane>>& Lanes() const = 0;
};

} // namespace Structure::CoreLayer::Interfaces::Controllers
