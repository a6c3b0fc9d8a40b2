#pragma once
// A short, decaying shake of the camera when the car is wrecked, in real time (the run is paused
// by then). It moves the camera by an offset it takes back each frame, so it never fights the
// camera's own follow and leaves the camera exactly where it found it.

#include "engine/GameObject.h"

#include <glm/glm.hpp>

namespace Structure::TopLayer::Controllers::Effects {

class CrashShake : public engine::Component {
public:
    float amplitude = 0.9f; // world units at the start
    float seconds = 0.45f;
    float frequency = 23; // shakes per second

    void describe(engine::FieldVisitor& v) override;
    void onStart() override;
    void onLateUpdate() override;
    void onDisable() override;

    /// Starts (or restarts) a shake.
    void Shake();
    [[nodiscard]] bool shaking() const { return _elapsed < seconds; }

private:
    void playerKilled(int reviveCount, bool adsRemoved, int costPerRevive);
    void takeBack();

    double _elapsed = 1e9;
    glm::vec3 _applied{0};
};

} // namespace Structure::TopLayer::Controllers::Effects
