#pragma once
// A scenery piece with three sections that can be shown and hidden one by one.

#include "Structure/CoreLayer/Interfaces/Helpers/IGameObject.h"

namespace Structure::CoreLayer::Interfaces::Objects {

class IScene : public virtual Helpers::IGameObject {
public:
    virtual void ShowFirstPart() = 0;
    virtual void ShowSecondPart() = 0;
    virtual void ShowThirdPart() = 0;
    virtual void HideFirstPart() = 0;
    virtual void HideSecondPart() = 0;
    virtual void HideThirdPart() = 0;
};

} // namespace Structure::CoreLayer::Interfaces::Objects
