#pragma once
// A full-screen flash over the road when the car is wrecked: the image on this object shows at
// `peak` opacity and fades out over `seconds` of real time (the run is paused by then). The game
// is the one the interface above it serves (the GuiMainController at the root).

#include "engine/GameObject.h"

namespace Structure::TopLayer::Controllers::Effects {

class ScreenFlash : public engine::Component {
public:
    float peak = 0.85f;
    float seconds = 0.35f;

    void describe(engine::FieldVisitor& v) override;
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

    void Flash();

private:
    void playerKilled(int reviveCount, bool adsRemoved, int costPerRevive);

    double _elapsed = 1e9;
    bool _subscribed = false;
};

} // namespace Structure::TopLayer::Controllers::Effects
