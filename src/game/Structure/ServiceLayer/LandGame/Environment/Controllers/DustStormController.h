#pragma once
// A dust storm volume: inside it, fighting enemies start smashing barriers and enemy cars lose
// their permission to pass them (they explode on the next one). The change stays after the
// vehicle has left the storm.

#include "engine/GameObject.h"

namespace Structure::ServiceLayer::LandGame::Environment::Controllers {

class DustStormController : public engine::Component {
public:
    void onTriggerEnter(engine::Collider& other) override;
};

} // namespace Structure::ServiceLayer::LandGame::Environment::Controllers
