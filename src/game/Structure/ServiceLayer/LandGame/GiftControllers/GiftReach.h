#pragma once
// Put beside the trigger of a weapon on a car gift (a gun's or a rocket rack's reach): an enemy
// that is destroyed ahead of the car while it is within that reach counts as destroyed by the
// gift, for the run report. Enemies that leave the reach, or are cleared behind the car, do not.

#include "Structure/CoreLayer/Helpers/OpponentKinds.h"

#include "engine/GameObject.h"
#include "engine/Ref.h"

#include <string>
#include <vector>

namespace Structure::ServiceLayer::LandGame::GiftControllers {

class GiftReach : public engine::Component {
public:
    /// Tags of the colliders that are enemies; by default the opponent kinds a gift's reach counts.
    std::vector<std::string> Tags =
        CoreLayer::Helpers::OpponentKinds::table().tagsWhere(&CoreLayer::Helpers::OpponentKind::giftReaches);

    void describe(engine::FieldVisitor& v) override;
    void onTriggerEnter(engine::Collider& other) override { watch(other); }
    void onTriggerStay(engine::Collider& other) override { watch(other); }
    void onTriggerExit(engine::Collider& other) override;
    void onLateUpdate() override;

private:
    struct Watched {
        engine::Ref<engine::GameObject> root;
        std::string tag;
        float z = 0;
    };
    void watch(engine::Collider& other);

    std::vector<Watched> _inReach;
};

} // namespace Structure::ServiceLayer::LandGame::GiftControllers
