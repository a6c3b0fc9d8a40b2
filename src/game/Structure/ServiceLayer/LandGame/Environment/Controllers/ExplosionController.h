#pragma once
// The shared pool of explosion templates, walked in a fresh random order on every pass.
//
// The pool is a slot of the run state (ExplosionPool, composed in ProcessState.cpp) and is rebuilt on each
// level load; every model carries the same clip, the first one found next to the templates.

#include "Structure/CoreLayer/Iterators/IIterator.h"
#include "Structure/CoreLayer/Iterators/IteratorFactory.h"
#include "Structure/CoreLayer/Models/ExplosionModel.h"

#include "engine/Audio.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"

#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <vector>

namespace Structure::ServiceLayer::LandGame::Environment::Controllers {

class ExplosionError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// What the pool holds: ServiceLayer's slot of the run state (engine/RunState.h), made when the
/// run is composed.
struct ExplosionPool {
    std::vector<engine::Ref<engine::GameObject>> explosionList;
    std::vector<std::shared_ptr<engine::AudioClip>> audioClips;
    std::unique_ptr<CoreLayer::Iterators::IteratorFactory<CoreLayer::Models::ExplosionModel>> iteratorFactory;
    std::unique_ptr<CoreLayer::Iterators::IIterator<CoreLayer::Models::ExplosionModel>> shufflingIterator;
    /// Held by GetExplosion only; everything runs on the frame thread, so it is never contended.
    std::mutex lock;
    std::string url;
};

class ExplosionController {
public:
    ExplosionController() = delete;

    // The pool of the run state at work.
    static std::vector<engine::Ref<engine::GameObject>>& explosionList();
    static std::vector<std::shared_ptr<engine::AudioClip>>& audioClips();
    static std::unique_ptr<CoreLayer::Iterators::IteratorFactory<CoreLayer::Models::ExplosionModel>>&
    iteratorFactory();
    static std::unique_ptr<CoreLayer::Iterators::IIterator<CoreLayer::Models::ExplosionModel>>&
    shufflingIterator();

    /// Loads every template and clip under the resource path and replaces the pool: one model per
    /// template, in load order, each with the first clip. Throws ExplosionError when there are
    /// templates but no clip; the previous pool is then kept.
    static void LoadExplosions(engine::Resources& resources, const std::string& url);
    /// The next model of the current shuffled pass, starting a new pass when one is used up.
    /// Throws ExplosionError when the pool is empty.
    static CoreLayer::Models::ExplosionModel GetExplosion();
};

} // namespace Structure::ServiceLayer::LandGame::Environment::Controllers
