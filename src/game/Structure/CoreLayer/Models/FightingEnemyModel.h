#pragma once
// Speed profile of a fighting enemy template.

#include "Structure/CoreLayer/Models/OpponentSpeedModel.h"

namespace Structure::CoreLayer::Models {

class FightingEnemyModel : public OpponentSpeedModel {
public:
    FightingEnemyModel() : OpponentSpeedModel(500, 1000) {}
};

} // namespace Structure::CoreLayer::Models
