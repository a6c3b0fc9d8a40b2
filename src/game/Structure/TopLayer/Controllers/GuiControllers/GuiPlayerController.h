#pragma once
// The two steering buttons. A held button changes lane at once and again every 0.2 s of game time;
// of two held buttons the one pressed later wins, and releasing it gives the other its turns back.

#include "Structure/CoreLayer/Interfaces/Controllers/IGameController.h"

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace Structure::TopLayer::Controllers::GuiControllers {

class GuiMainController;

class GuiPlayerController : public engine::Component {
public:
    static constexpr double kRepeatSeconds = 0.2;

    /// Not used by the operations.
    GuiMainController* MainController = nullptr;

    [[nodiscard]] CoreLayer::Interfaces::Controllers::IGameController* GameFactory() const {
        return _gameFactory.get();
    }
    void GameFactory(CoreLayer::Interfaces::Controllers::IGameController* value) {
        _gameFactory.reset(value);
    }

    bool isRightBtnDown = false;
    bool isLeftBtnDown = false;
    bool isLeftBtnOverride = false;
    bool isRightBtnOverride = false;

    // Press and release handlers of the steering buttons.
    void LeftBtnDown();
    void LeftBtnUp();
    void RightBtnDown();
    void RightBtnUp();
    /// No button counts as held afterwards.
    void ResetControlls();

    void onStart() override;

private:
    engine::Routine getTurnInput();

    engine::Ref<CoreLayer::Interfaces::Controllers::IGameController> _gameFactory;
};

} // namespace Structure::TopLayer::Controllers::GuiControllers
