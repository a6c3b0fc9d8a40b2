#pragma once
// The level's finish, celebrated: when the run is finished, the particle effects below this object
// burst in `volleys` volleys `interval` seconds apart, in real time over the paused run, and the
// fanfare plays once, `fanfareDelay` seconds in, on a source that the pause does not silence. It sits on the
// camera, whose game it takes from the camera controller.

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

namespace Structure::TopLayer::Controllers::Effects {

class FinishCelebration : public engine::Component {
public:
    engine::Asset<engine::AudioClip> fanfare;
    float volume = 0.9f;
    float fanfareDelay = 0; // seconds after the finish (the won jingle of the win line comes first)
    int volleys = 4;
    float interval = 0.55f;

    void describe(engine::FieldVisitor& v) override;
    void onStart() override;
    void onUpdate() override;

    void Celebrate();
    [[nodiscard]] int volleysFired() const { return _fired; }

private:
    void gameFinished(bool adsRemoved, int wonGift, int freeOrAdsGift);
    void volley();

    engine::Ref<engine::AudioSource> _source;
    double _elapsed = 0;
    int _fired = 0;
    bool _running = false;
    bool _fanfarePlayed = false;
};

} // namespace Structure::TopLayer::Controllers::Effects
