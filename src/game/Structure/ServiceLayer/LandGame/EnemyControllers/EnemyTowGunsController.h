#pragma once
// The gun pair of an enemy car: while a collider with one of its tags stays in its trigger, one
// volley every DelayRate seconds of game time (the clip once per volley, every gun once). The guns
// are those on its parent object and below it; each is set to a projectile speed of 100.

#include "Structure/ServiceLayer/LandGame/GunsControllers/CenturionGunController.h"

#include "engine/Audio.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

#include <string>
#include <vector>

namespace Structure::ServiceLayer::LandGame::EnemyControllers {

class EnemyTowGunsController : public engine::Component {
public:
    static constexpr int kProjectileSpeed = 100;
    static constexpr float kDefaultDelayRate = 0.2f;

    std::vector<engine::Ref<GunsControllers::CenturionGunController>> Guns;
    // Set in the editor.
    std::vector<std::string> tags;
    engine::Asset<engine::AudioClip> ShootingClip;
    float DelayRate = kDefaultDelayRate;

    EnemyTowGunsController() = default;

    void describe(engine::FieldVisitor& v) override;
    void onCreate() override;
    void onStart() override;
    void onTriggerStay(engine::Collider& other) override;

    [[nodiscard]] long long Volleys() const { return _volleys; }
    [[nodiscard]] engine::AudioSource* ShootingAudioSource() const { return _shootingAudioSource.get(); }

private:
    engine::Routine shooting();

    engine::Ref<engine::AudioSource> _shootingAudioSource;
    bool gunsIsEnabled = false;
    long long _volleys = 0;
};

} // namespace Structure::ServiceLayer::LandGame::EnemyControllers
