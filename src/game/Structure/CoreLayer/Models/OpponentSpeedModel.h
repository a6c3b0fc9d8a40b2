#pragma once
// The speed profile of an opponent vehicle template (Id and Name are for the editor only); each
// kind's model is this with its own top speeds.

#include "engine/Fields.h"
#include "engine/GameObject.h"

#include <string>

namespace Structure::CoreLayer::Models {

class OpponentSpeedModel : public engine::Component {
public:
    int Id = 0;
    std::string Name;
    float InitialSpeed = 100;
    float CurrentSpeed = 0;
    float RegularSpeed = 250;
    float MaxSpeed;
    float SupermaxSpeed;

    void describe(engine::FieldVisitor& v) override;

protected:
    OpponentSpeedModel(float maxSpeed, float supermaxSpeed)
        : MaxSpeed(maxSpeed), SupermaxSpeed(supermaxSpeed) {}
};

} // namespace Structure::CoreLayer::Models
