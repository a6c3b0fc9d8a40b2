#pragma once
// Authored car: on each car template. The first six fields seed the car row; the five speeds are the
// car's live speed profile (changed while it drives, never stored).

#include "Structure/CoreLayer/Models/GunModel.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

#include <string>
#include <vector>

namespace Structure::CoreLayer::Models {

class PlayerModel : public engine::Component {
public:
    int Id = 0;
    std::string Name;
    std::string PictureUrl;
    bool IsBought = false;
    std::string PriceType;
    int PriceValue = 0;
    float InitialSpeed = 100;
    float CurrentSpeed = 0;
    float RegularSpeed = 300;
    float MaxSpeed = 500;
    float SupermaxSpeed = 1000;
    std::vector<engine::Ref<GunModel>> GunsList;
    engine::Ref<GunModel> MainGun;

    void describe(engine::FieldVisitor& v) override;
    /// Speeds above 0 (a car that stands or drives backwards never reaches the finish) and a price
    /// of 0 or more.
    void checkContent(engine::ContentCheck& check) const override;
};

} // namespace Structure::CoreLayer::Models
