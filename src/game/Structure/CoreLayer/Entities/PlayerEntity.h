#pragma once
// A car row with its relations resolved: the guns it offers (in shop button order) and the gun it
// carries. The carried gun and the list element with the same id may be different objects, so a
// flag changed on one is not seen on the other.

#include "Structure/CoreLayer/Entities/GunEntity.h"

#include <memory>
#include <string>
#include <vector>

namespace Structure::CoreLayer::Models {
class PlayerModel;
}

namespace Structure::CoreLayer::Entities {

class PlayerEntity {
public:
    /// No guns, and a default main gun (id 0).
    PlayerEntity();
    /// A deep copy: new gun objects. The copy belongs to no game type yet (GameTypeId 0).
    PlayerEntity(const PlayerEntity& other);
    PlayerEntity& operator=(const PlayerEntity&) = delete;
    /// From an authored car: its stored members, and new gun objects for its main gun (a default one
    /// when it has none) and for each gun of its list. GameTypeId stays 0; speeds are not taken.
    explicit PlayerEntity(const Models::PlayerModel* playerModel);

    int Id = 0;
    std::string Name;
    std::string PriceType; // stored only
    int PriceValue = 0;
    int GameTypeId = 0;
    std::string PictureUrl; // stored only
    bool IsBought = false;
    /// Elements may be null: a link to a gun row that is missing reads as a missing gun.
    std::vector<std::shared_ptr<GunEntity>> GunsList;
    /// Null when the stored main gun row is missing.
    std::shared_ptr<GunEntity> MainGun;
};

} // namespace Structure::CoreLayer::Entities
