#pragma once
// A game type row with its relations resolved: its cars and the chosen car. The chosen car and the
// list element with the same id are different objects.

#include "Structure/CoreLayer/Entities/PlayerEntity.h"

#include <memory>
#include <string>
#include <vector>

namespace Structure::CoreLayer::Models {
class GameTypeModel;
}

namespace Structure::CoreLayer::Entities {

class GameTypeEntity {
public:
    /// No cars, and a default chosen car (id 0, with a default gun).
    GameTypeEntity();
    /// A deep copy: new car and gun objects; MainPlayerId stays 0.
    GameTypeEntity(const GameTypeEntity& other);
    GameTypeEntity& operator=(const GameTypeEntity&) = delete;
    /// From the authored game type: its stored members, new car objects for its chosen car and its
    /// car list. With no model, no cars and no chosen car. MainPlayerId stays 0.
    explicit GameTypeEntity(const Models::GameTypeModel* gameTypeModel);

    int Id = 0;
    int Level = 0;
    std::string Name;
    std::string PictureUrl; // stored only
    std::vector<std::shared_ptr<PlayerEntity>> Players;
    /// The chosen car's id as read from the row; writers use MainPlayer's id.
    int MainPlayerId = 0;
    std::shared_ptr<PlayerEntity> MainPlayer;
    int SettingsId = 0;
};

} // namespace Structure::CoreLayer::Entities
