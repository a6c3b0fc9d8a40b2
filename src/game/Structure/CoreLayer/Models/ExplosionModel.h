#pragma once
// An explosion template and its sound, paired at run time by the explosion pool (not authored).

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

#include <memory>

namespace Structure::CoreLayer::Models {

struct ExplosionModel {
    engine::Ref<engine::GameObject> ExplosionObject;
    std::shared_ptr<engine::AudioClip> ExplosionClip;
};

} // namespace Structure::CoreLayer::Models
