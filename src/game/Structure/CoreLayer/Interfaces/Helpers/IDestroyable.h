#pragma once
// An object that can be taken out of play, with or without an explosion.

#include "Structure/CoreLayer/Interfaces/Helpers/IGameObject.h"

namespace Structure::CoreLayer::Interfaces::Helpers {

class IDestroyable : public virtual IGameObject {
public:
    /// Whether the object may be destroyed or damaged now (the player's car clears it while a
    /// gift runs); other implementers hold true.
    [[nodiscard]] virtual bool CanDestroy() const = 0;
    virtual void CanDestroy(bool value) = 0;

    /// Takes the object out of play; with `explosion` an explosion is cloned where it stood.
    virtual void Destroy(bool explosion) = 0;
};

} // namespace Structure::CoreLayer::Interfaces::Helpers
