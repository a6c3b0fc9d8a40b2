#pragma once
// Authored game type under the controllers resource path; read by the seeding. Content leaves its car
// list empty: the cars come from their own resource folders.

#include "Structure/CoreLayer/Models/PlayerModel.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

#include <string>
#include <vector>

namespace Structure::CoreLayer::Models {

class GameTypeModel : public engine::Component {
public:
    int Id = 0;
    std::string Name;
    int Level = 0;
    std::string PictureUrl;
    int SettingsId = 0;
    engine::Ref<PlayerModel> MainPlayer;
    std::vector<engine::Ref<PlayerModel>> Players;

    void describe(engine::FieldVisitor& v) override;
    /// Refuses a starting level below 1.
    void checkContent(engine::ContentCheck& check) const override;
};

} // namespace Structure::CoreLayer::Models
