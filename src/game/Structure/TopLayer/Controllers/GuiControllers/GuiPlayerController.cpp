#include "Structure/TopLayer/Controllers/GuiControllers/GuiPlayerController.h"

#include "Structure/CoreLayer/Interfaces/Objects/IPlayer.h"

#include "engine/Registry.h"

namespace Structure::TopLayer::Controllers::GuiControllers {

void GuiPlayerController::LeftBtnDown() {
    isLeftBtnDown = true;
    if (isRightBtnDown) isRightBtnOverride = true;
}

void GuiPlayerController::RightBtnDown() {
    isRightBtnDown = true;
    if (isLeftBtnDown) isLeftBtnOverride = true;
}

void GuiPlayerController::LeftBtnUp() {
    isRightBtnOverride = false;
    isLeftBtnDown = false;
    isLeftBtnOverride = false;
}

void GuiPlayerController::RightBtnUp() {
    isLeftBtnOverride = false;
    isRightBtnOverride = false;
    isRightBtnDown = false;
}

void GuiPlayerController::ResetControlls() {
    isRightBtnDown = isLeftBtnDown = isLeftBtnOverride = isRightBtnOverride = false;
}

void GuiPlayerController::onStart() {
    startRoutine(getTurnInput());
}

// Game-time waits: while the run is paused a pending repeat does not run out.
engine::Routine GuiPlayerController::getTurnInput() {
    for (;;) {
        if (isRightBtnDown && !isRightBtnOverride) {
            if (auto* player = _gameFactory ? _gameFactory->Player() : nullptr) player->TurnRight();
            co_await engine::WaitForSeconds{kRepeatSeconds};
        }
        if (isLeftBtnDown && !isLeftBtnOverride) {
            if (auto* player = _gameFactory ? _gameFactory->Player() : nullptr) player->TurnLeft();
            co_await engine::WaitForSeconds{kRepeatSeconds};
        }
        co_await engine::NextFrame{};
    }
}

static const engine::ComponentRegistration<GuiPlayerController> kReg{
    "GuiPlayerController",
    {{"LeftBtnDown", &GuiPlayerController::LeftBtnDown},
     {"LeftBtnUp", &GuiPlayerController::LeftBtnUp},
     {"RightBtnDown", &GuiPlayerController::RightBtnDown},
     {"RightBtnUp", &GuiPlayerController::RightBtnUp}}};

} // namespace Structure::TopLayer::Controllers::GuiControllers
