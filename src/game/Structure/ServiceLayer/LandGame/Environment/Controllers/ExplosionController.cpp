#include "Structure/ServiceLayer/LandGame/Environment/Controllers/ExplosionController.h"

#include "engine/Engine.h"

namespace Structure::ServiceLayer::LandGame::Environment::Controllers {

using CoreLayer::Models::ExplosionModel;

std::vector<engine::Ref<engine::GameObject>> ExplosionController::explosionList;
std::vector<std::shared_ptr<engine::AudioClip>> ExplosionController::audioClips;
std::unique_ptr<CoreLayer::Iterators::IteratorFactory<ExplosionModel>> ExplosionController::iteratorFactory;
std::unique_ptr<CoreLayer::Iterators::IIterator<ExplosionModel>> ExplosionController::shufflingIterator;
std::mutex ExplosionController::_lock;
std::string ExplosionController::_url;

void ExplosionController::LoadExplosions(const std::string& url) {
    LoadExplosions(engine::Engine::current().resources(), url);
}

void ExplosionController::LoadExplosions(engine::Resources& resources, const std::string& url) {
    std::vector<engine::GameObject*> templates = resources.loadAll(url);
    std::vector<std::shared_ptr<engine::AudioClip>> clips = resources.loadAllAudioClips(url);
    if (!templates.empty() && clips.empty())
        throw ExplosionError("the explosion folder '" + url + "' holds " + std::to_string(templates.size()) +
                             " template(s) but no audio clip");

    std::vector<ExplosionModel> models;
    models.reserve(templates.size());
    for (engine::GameObject* t : templates)
        models.push_back(ExplosionModel{engine::Ref<engine::GameObject>(t), clips.front()});

    const std::lock_guard<std::mutex> guard(_lock);
    explosionList.assign(templates.begin(), templates.end());
    audioClips = std::move(clips);
    iteratorFactory = std::make_unique<CoreLayer::Iterators::IteratorFactory<ExplosionModel>>();
    iteratorFactory->Data = std::move(models);
    shufflingIterator = iteratorFactory->CreateShufflingIterator();
    _url = url;
}

ExplosionModel ExplosionController::GetExplosion() {
    const std::lock_guard<std::mutex> guard(_lock);
    if (!shufflingIterator || shufflingIterator->Data().empty())
        throw ExplosionError(_url.empty() ? std::string("no explosions were loaded")
                                          : "the explosion folder '" + _url + "' holds no template");
    if (!shufflingIterator->HasNext()) shufflingIterator->Reset();
    return shufflingIterator->GetNext();
}

} // namespace Structure::ServiceLayer::LandGame::Environment::Controllers
