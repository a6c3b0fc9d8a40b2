#pragma once
// Speed profile of an enemy car template.

#include "Structure/CoreLayer/Models/OpponentSpeedModel.h"

namespace Structure::CoreLayer::Models {

class EnemyModel : public OpponentSpeedModel {
public:
    EnemyModel() : OpponentSpeedModel(450, 900) {}
};

} // namespace Structure::CoreLayer::Models
