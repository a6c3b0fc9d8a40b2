#pragma once
// Speed profile of an enemy car template (Id and Name are for the editor only).

#include "engine/Fields.h"
#include "engine/GameObject.h"

#include <string>
#include <vector>

namespace Structure::CoreLayer::Models {

class EnemyModel : public engine::Component {
public:
    int Id = 0;
    std::string Name;
    float InitialSpeed = 100;
    float CurrentSpeed = 0;
    float RegularSpeed = 250;
    float MaxSpeed = 450;
    float SupermaxSpeed = 900;

    void describe(engine::FieldVisitor& v) override;
};

} // namespace Structure::CoreLayer::Models
