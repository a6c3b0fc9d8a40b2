/*
 * Builds cars by default, by deep copy or from an authored model, with gun objects that belong to
 * the new car alone.
 */
#include "Structure/CoreLayer/Entities/PlayerEntity.h"

#include "Structure/CoreLayer/Models/PlayerModel.h"

namespace Structure::CoreLayer::Entities {

PlayerEntity::PlayerEntity() : MainGun(std::make_shared<GunEntity>()) {}

PlayerEntity::PlayerEntity(const PlayerEntity& other)
    : Id(other.Id), Name(other.Name), PriceType(other.PriceType), PriceValue(other.PriceValue),
      PictureUrl(other.PictureUrl), IsBought(other.IsBought) {
    GunsList.reserve(other.GunsList.size());
    for (const auto& gun : other.GunsList)
        GunsList.push_back(gun ? std::make_shared<GunEntity>(*gun) : nullptr);
    // A missing main gun becomes a default one in the copy, while null list entries above stay
    // null.
    MainGun = other.MainGun ? std::make_shared<GunEntity>(*other.MainGun) : std::make_shared<GunEntity>();
}

// Delegating to the default constructor first means that even a null model gives a car with a main
// gun.
PlayerEntity::PlayerEntity(const Models::PlayerModel* playerModel) : PlayerEntity() {
    if (playerModel == nullptr) return;
    Id = playerModel->Id;
    Name = playerModel->Name;
    PictureUrl = playerModel->PictureUrl;
    PriceType = playerModel->PriceType;
    PriceValue = playerModel->PriceValue;
    IsBought = playerModel->IsBought;
    // The pointer may be null: GunEntity then keeps its defaults, with id 0.
    MainGun = std::make_shared<GunEntity>(playerModel->MainGun.get());
    for (const auto& gun : playerModel->GunsList)
        GunsList.push_back(std::make_shared<GunEntity>(gun.get()));
}

} // namespace Structure::CoreLayer::Entities
