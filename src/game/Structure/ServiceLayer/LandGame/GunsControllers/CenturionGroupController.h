#pragma once
// Fires all the fixed barrels of a group together while a target stays in its trigger.
//
// Every DelayRate seconds of game time the group checks whether a collider with one of its tags
// stayed in the trigger since the last check: if so it fires one volley (every gun once, at the
// end of the frame) with its looping sound playing; if not the sound stops. The guns are those on
// the group's parent object and below it (active ones, in hierarchy order), found on creation;
// each keeps its own projectile speed.

#include "Structure/CoreLayer/Helpers/OpponentKinds.h"
#include "Structure/ServiceLayer/LandGame/GunsControllers/CenturionGunController.h"

#include "engine/Audio.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <string>
#include <vector>

namespace Structure::ServiceLayer::LandGame::GunsControllers {

class CenturionGroupController : public engine::Component {
public:
    static constexpr float kDefaultDelayRate = 0.2f;

    std::vector<engine::Ref<CenturionGunController>> Guns;
    /// The tags it fires at; by default the opponent vehicles' bodies (the player's guns).
    std::vector<std::string> tags =
        CoreLayer::Helpers::OpponentKinds::table().tagsWhere(&CoreLayer::Helpers::OpponentKind::body);
    engine::Asset<engine::AudioClip> ShootingClip;
    float DelayRate = kDefaultDelayRate;

    CenturionGroupController() = default;

    void describe(engine::FieldVisitor& v) override;
    void onCreate() override;
    void onStart() override;
    void onTriggerStay(engine::Collider& other) override;

    [[nodiscard]] engine::AudioSource* ShootingAudioSource() const { return _shootingAudioSource.get(); }
    [[nodiscard]] bool GunsIsEnabled() const { return gunsIsEnabled; }
    [[nodiscard]] long long Volleys() const { return _volleys; }

private:
    engine::Routine shooting();

    engine::Ref<engine::AudioSource> _shootingAudioSource;
    bool gunsIsEnabled = false;
    long long _volleys = 0;
};

/// Every CenturionGunController on `owner`'s parent (or on `owner` at the root) and on the active
/// objects below it, in hierarchy order.
std::vector<engine::Ref<CenturionGunController>> gunsAround(engine::GameObject& owner);

/// Whether `tag` is one of `tags`.
bool tagIn(const std::string& tag, const std::vector<std::string>& tags);

} // namespace Structure::ServiceLayer::LandGame::GunsControllers
