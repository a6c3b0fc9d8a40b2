#pragma once
// A power-up. The gift generator subscribes to both lists before it consumes the gift.

#include "Structure/CoreLayer/Interfaces/Helpers/IDestroyable.h"
#include "Structure/CoreLayer/Interfaces/Helpers/IGameObject.h"

#include "engine/Callback.h"

namespace Structure::CoreLayer::Interfaces::Objects {

class IGift : public virtual Helpers::IDestroyable, public virtual Helpers::IGameObject {
public:
    /// Raised once when the gift's effect has ended.
    virtual void AddConsumingFinishedAction(const engine::Action& finishingAction) = 0;
    /// Raised when the gift's effect starts.
    virtual void AddConsumingStartedAction(const engine::Action& finishingAction) = 0;
};

} // namespace Structure::CoreLayer::Interfaces::Objects
