#pragma once
// The two steering buttons. A held button changes lane at once and again every 0.2 s of game time;
// of two held buttons the one pressed later wins, and releasing it gives the other its turns back.
//
// No press is lost: every press also leaves a turn waiting, which the next step of the steering
// routine takes even when the button was let go before it (a press and its release in one frame,
// a quick tap while the routine waits out a repeat). One turn waits at most, the latest press's;
// a turn made for a held button takes the waiting turn of its side. So a quick double tap moves
// two lanes, and a tap of the other button while one is held turns that way once.
//
// The road steers too, as the phone games of the kind do, while the pads are on screen: a pointer
// pressed on the scene (where no widget takes it) and moved sideways by a swipe's length turns
// once that way; one let go before that, and within a hold's time, is a tap of the screen half it
// was pressed on; one kept down longer holds that half's pad until it is let go.

#include "Structure/CoreLayer/Interfaces/Controllers/IGameController.h"

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Widgets.h"

namespace Structure::TopLayer::Controllers::GuiControllers {

class GuiMainController;

class GuiPlayerController : public engine::Component {
public:
    static constexpr double kRepeatSeconds = 0.2;
    /// A pointer on the road moved sideways by this share of the screen's smaller side swipes.
    static constexpr float kSwipeShare = 0.06f;
    /// A pointer kept down on the road this long (real seconds) without a swipe holds a pad.
    static constexpr double kHoldSeconds = 0.3;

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
    /// No button counts as held afterwards, and no turn waits.
    void ResetControlls();

    enum class Turn { None, Left, Right };
    /// The turn a press left waiting, if the routine has not taken it yet.
    [[nodiscard]] Turn QueuedTurn() const { return _queuedTurn; }

    void onStart() override;
    void onUpdate() override;
    void onDestroy() override;

private:
    engine::Routine getTurnInput();
    /// Whether the routine's step for this side turns now, taking the waiting turn if it does.
    bool takeTurn(Turn side);

    Turn _queuedTurn = Turn::None;

    // The pointer on the road, from its press to its release.
    void onScenePointer(const engine::ScenePointer& pointer);
    /// Both pads are on screen and can be pressed (the driving screen).
    [[nodiscard]] bool padsUsable() const;
    /// What the pointer on the road does, once decided: nothing yet, a swipe or tap already
    /// made, a pad held, or nothing at all (a vertical swipe, a press off the driving screen).
    enum class Gesture { Undecided, Done, Holding, Ignored };
    Gesture _gesture = Gesture::Ignored;
    Turn _gestureSide = Turn::None; // the screen half it was pressed on
    double _gestureDownAt = 0;      // real time of the press
    void press(Turn side);
    void release(Turn side);

    engine::Ref<CoreLayer::Interfaces::Controllers::IGameController> _gameFactory;
};

} // namespace Structure::TopLayer::Controllers::GuiControllers
