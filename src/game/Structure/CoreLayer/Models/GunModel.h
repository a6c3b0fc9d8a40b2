#pragma once
// Authored gun: on each gun template under a car's "guns" folder; seeds the gun row. The shop
// finds a gun template by its Id.

#include "engine/Fields.h"
#include "engine/GameObject.h"

#include <string>
#include <vector>

namespace Structure::CoreLayer::Models {

class GunModel : public engine::Component {
public:
    int Id = 0;
    std::string Name;
    std::string PictureUrl;
    bool IsBought = false;
    std::string PriceType;
    int PriceValue = 0;

    void describe(engine::FieldVisitor& v) override;
    /// A price of 0 or more: buying never pays the player.
    void checkContent(engine::ContentCheck& check) const override;
};

} // namespace Structure::CoreLayer::Models
