#pragma once
// A gun row: one gun, shared by every car that offers it.

#include <string>

namespace Structure::CoreLayer::Models {
class GunModel;
}

namespace Structure::CoreLayer::Entities {

class GunEntity {
public:
    GunEntity() = default;
    /// Takes the six stored members from the authored gun; with none, like the default.
    explicit GunEntity(const Models::GunModel* gunModel);

    int Id = 0;
    std::string Name;
    std::string PriceType; // stored only
    int PriceValue = 0;
    std::string PictureUrl; // stored only
    bool IsBought = false;
};

} // namespace Structure::CoreLayer::Entities
