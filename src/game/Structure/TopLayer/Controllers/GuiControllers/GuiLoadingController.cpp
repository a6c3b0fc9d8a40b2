/*
 * Advances a loading bar by equal steps in a routine hosted on the game controller's object, and
 * raises the registered actions once it is full. StartLoading needs the main controller set and
 * throws if it finds no component to host the routine.
 */
#include "Structure/TopLayer/Controllers/GuiControllers/GuiLoadingController.h"

#include "Structure/ContentFiles.h"
#include "Structure/CoreLayer/Interfaces/Controllers/IGameController.h"

#include "engine/Registry.h"
#include "engine/Services.h"
#include "engine/Widgets.h"

#include <stdexcept>

namespace Structure::TopLayer::Controllers::GuiControllers {

void GuiLoadingController::StartLoading() {
    auto* game = _guiMainController != nullptr ? _guiMainController->GameFactory() : nullptr;
    engine::GameObject* object = game != nullptr ? game->GetGameObject() : nullptr;
    engine::Component* host = object != nullptr ? object->getComponent<engine::Component>() : nullptr;
    if (host == nullptr)
        throw std::logic_error("GuiLoadingController on " + Structure::ContentFiles::Object(gameObject()) +
                               ": no game controller object to run the loading on");
    host->startRoutine(loadingCouroutine(this));
}

bool GuiLoadingController::coveredByAd() {
    const engine::IAdvertisingService* ads = services().ads.get();
    return ads != nullptr && ads->isShowingFullScreen();
}

// Hosted by another object, so it checks after every wait that this controller is still there.
engine::Routine GuiLoadingController::loadingCouroutine(engine::Ref<GuiLoadingController> self) {
    // Gives 0.5 for a loading time of 2: at one step per 0.01 s the bar needs 200 steps, so about
    // 2 s. Longer frames stretch this, as a step does not grow with the time passed.
    const float step = 100 / _loadingTime / 100;
    for (;;) {
        if (_loadingValue >= 100) {
            _afterLoadingAction.raise();
            co_return;
        }
        co_await engine::WaitForSecondsRealtime{0.01};
        // Must come before any member is used after the wait; it holds until the next wait, so the
        // top of the loop needs no check of its own.
        if (!self) co_return;
        if (coveredByAd()) continue;
        _loadingValue += step;
        if (_guiModel && _guiModel->LoadingBar) _guiModel->LoadingBar->setValue(_loadingValue);
    }
}

void registerGuiLoadingController(engine::ComponentRegistry& types) {
    types.add<GuiLoadingController>("GuiLoadingController");
}

} // namespace Structure::TopLayer::Controllers::GuiControllers
