/*
 * Fills the run state's explosion pool from a resource folder and hands out its models one at a
 * time. LoadExplosions pairs each template with the first clip, then builds a factory and a
 * shuffling iterator over the models. GetExplosion draws from that iterator, so it throws until a
 * load has filled the pool. The accessors and both methods reach the same pool through pool(),
 * which looks it up on the run state at work at each call.
 */
#include "Structure/ServiceLayer/LandGame/Environment/Controllers/ExplosionController.h"

#include "engine/Engine.h"

namespace Structure::ServiceLayer::LandGame::Environment::Controllers {

using CoreLayer::Models::ExplosionModel;

namespace {
ExplosionPool& pool() {
    return engine::RunState::atWork().get<ExplosionPool>();
}
} // namespace

std::vector<engine::Ref<engine::GameObject>>& ExplosionController::explosionList() {
    return pool().explosionList;
}

std::vector<std::shared_ptr<engine::AudioClip>>& ExplosionController::audioClips() {
    return pool().audioClips;
}

std::unique_ptr<CoreLayer::Iterators::IteratorFactory<ExplosionModel>>&
ExplosionController::iteratorFactory() {
    return pool().iteratorFactory;
}

std::unique_ptr<CoreLayer::Iterators::IIterator<ExplosionModel>>& ExplosionController::shufflingIterator() {
    return pool().shufflingIterator;
}

void ExplosionController::LoadExplosions(engine::Resources& resources, const std::string& url) {
    std::vector<engine::GameObject*> templates = resources.loadAll(url);
    std::vector<std::shared_ptr<engine::AudioClip>> clips = resources.loadAllAudioClips(url);
    // Tested before the pool is touched, so a throw leaves the old contents whole. It also guards
    // clips.front() below: with no clips, the loop is reached only when there are no templates and
    // so never runs.
    if (!templates.empty() && clips.empty())
        throw ExplosionError("the explosion folder '" + url + "' holds " + std::to_string(templates.size()) +
                             " template(s) but no audio clip");

    std::vector<ExplosionModel> models;
    models.reserve(templates.size());
    for (engine::GameObject* t : templates)
        models.push_back(ExplosionModel{engine::Ref<engine::GameObject>(t), clips.front()});

    ExplosionPool& p = pool();
    p.explosionList.assign(templates.begin(), templates.end());
    p.audioClips = std::move(clips);
    p.iteratorFactory = std::make_unique<CoreLayer::Iterators::IteratorFactory<ExplosionModel>>();
    p.iteratorFactory->Data = std::move(models);
    p.shufflingIterator = p.iteratorFactory->CreateShufflingIterator();
    p.url = url;
}

ExplosionModel ExplosionController::GetExplosion() {
    ExplosionPool& p = pool();
    const std::scoped_lock lock(p.lock); // the pool's draw is the one step named as locked
    auto& iterator = p.shufflingIterator;
    if (!iterator || iterator->Data().empty())
        throw ExplosionError(p.url.empty() ? std::string("no explosions were loaded")
                                           : "the explosion folder '" + p.url + "' holds no template");
    // Data() was found non-empty above, so a reset pass has something to draw. With 3 models, the
    // fourth call finds the pass used up, resets and returns the first of the next.
    if (!iterator->HasNext()) iterator->Reset();
    return iterator->GetNext();
}

} // namespace Structure::ServiceLayer::LandGame::Environment::Controllers
