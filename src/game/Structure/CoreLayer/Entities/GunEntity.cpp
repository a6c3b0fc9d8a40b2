/*
 * Copies an authored gun's stored members into a gun entity; a null model is allowed and leaves
 * the defaults, which PlayerEntity relies on.
 */
#include "Structure/CoreLayer/Entities/GunEntity.h"

#include "Structure/CoreLayer/Models/GunModel.h"

namespace Structure::CoreLayer::Entities {

GunEntity::GunEntity(const Models::GunModel* gunModel) {
    if (gunModel == nullptr) return;
    Id = gunModel->Id;
    Name = gunModel->Name;
    PriceValue = gunModel->PriceValue;
    PriceType = gunModel->PriceType;
    PictureUrl = gunModel->PictureUrl;
    IsBought = gunModel->IsBought;
}

} // namespace Structure::CoreLayer::Entities
