#pragma once
// Speed profile of a fighting enemy template (Id and Name are for the editor only).

#include "engine/Fields.h"
#include "engine/GameObject.h"

#include <string>
#include <vector>

namespace Structure::CoreLayer::Models {

class FightingEnemyModel : public engine::Component {
public:
    int Id = 0;
    std::string Name;
    float InitialSpeed = 100;
    float CurrentSpeed = 0;
    float RegularSpeed = 250;
    float MaxSpeed = 500;
    float SupermaxSpeed = 1000;

    void describe(engine::FieldVisitor& v) override;
};

} // namespace Structure::CoreLayer::Models
