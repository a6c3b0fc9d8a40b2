/*
 * Builds game types by default, by deep copy or from an authored model, giving each one its own
 * car objects so that a change to one entity does not reach another.
 */
#include "Structure/CoreLayer/Entities/GameTypeEntity.h"

#include "Structure/CoreLayer/Models/GameTypeModel.h"

namespace Structure::CoreLayer::Entities {

GameTypeEntity::GameTypeEntity() : MainPlayer(std::make_shared<PlayerEntity>()) {}

GameTypeEntity::GameTypeEntity(const GameTypeEntity& other)
    : Id(other.Id), Level(other.Level), Name(other.Name), PictureUrl(other.PictureUrl),
      SettingsId(other.SettingsId) {
    Players.reserve(other.Players.size());
    // Null cars are kept as null, so positions in the list match the original.
    for (const auto& car : other.Players)
        Players.push_back(car ? std::make_shared<PlayerEntity>(*car) : nullptr);
    MainPlayer = other.MainPlayer ? std::make_shared<PlayerEntity>(*other.MainPlayer)
                                  : std::make_shared<PlayerEntity>();
}

// Unlike the car's model constructor, this one does not delegate to the default, so a null model
// leaves MainPlayer null.
GameTypeEntity::GameTypeEntity(const Models::GameTypeModel* gameTypeModel) {
    if (gameTypeModel == nullptr) return;
    Id = gameTypeModel->Id;
    Name = gameTypeModel->Name;
    Level = gameTypeModel->Level;
    SettingsId = gameTypeModel->SettingsId;
    PictureUrl = gameTypeModel->PictureUrl;
    MainPlayer = std::make_shared<PlayerEntity>();
    if (const Models::PlayerModel* mainPlayer = gameTypeModel->MainPlayer.get())
        MainPlayer = std::make_shared<PlayerEntity>(mainPlayer);
    // A null car in the model's list becomes a default car, not a null entry.
    for (const auto& car : gameTypeModel->Players)
        Players.push_back(std::make_shared<PlayerEntity>(car.get()));
}

} // namespace Structure::CoreLayer::Entities
