/*
 * Turns pad presses and pointer gestures on the road into lane changes of the player. Both sources
 * end in the same four button handlers, which keep a held flag and an override flag per side plus
 * one queued turn. The routine started in onStart polls these through takeTurn, calls the player
 * and waits before repeating. Gestures count only while both pads are usable, and each one ends as
 * a tap, a swipe, a hold or ignored.
 */
#include "Structure/TopLayer/Controllers/GuiControllers/GuiPlayerController.h"

#include "Structure/CoreLayer/Interfaces/Objects/IPlayer.h"
#include "Structure/CoreLayer/Models/GuiModel.h"

#include "engine/Engine.h"
#include "engine/Registry.h"

#include <algorithm>
#include <cmath>

namespace Structure::TopLayer::Controllers::GuiControllers {

// The newest press wins: with right already held, right is overridden and stops repeating until a
// button is let go.
void GuiPlayerController::LeftBtnDown() {
    isLeftBtnDown = true;
    if (isRightBtnDown) isRightBtnOverride = true;
    // The queue lets a tap that begins and ends between two polls still turn once. It holds one
    // entry, so of several taps during a repeat wait only the last counts.
    _queuedTurn = Turn::Left;
}

void GuiPlayerController::RightBtnDown() {
    isRightBtnDown = true;
    if (isLeftBtnDown) isLeftBtnOverride = true;
    _queuedTurn = Turn::Right;
}

// Lifting the right override lets a right button that is still held repeat again. The queued turn
// stays, or quick taps would be lost.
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

// Unlike the release handlers, this also drops a turn that was pressed but not yet taken.
void GuiPlayerController::ResetControlls() {
    isRightBtnDown = isLeftBtnDown = isLeftBtnOverride = isRightBtnOverride = false;
    _queuedTurn = Turn::None;
}

bool GuiPlayerController::takeTurn(Turn side) {
    // A waiting turn is the latest press: it goes first, and a held button of the other side
    // waits for it.
    bool turn = false;
    if (_queuedTurn != Turn::None)
        turn = _queuedTurn == side;
    else if (side == Turn::Right)
        turn = isRightBtnDown && !isRightBtnOverride;
    else
        turn = isLeftBtnDown && !isLeftBtnOverride;
    // Taking a turn uses up the queue. With right held and left tapped, the right side is refused,
    // left turns once, and right then goes on.
    if (turn) _queuedTurn = Turn::None;
    return turn;
}

void GuiPlayerController::onStart() {
    startRoutine(getTurnInput());
    ui().scenePointer +=
        engine::Callback<const engine::ScenePointer&>(this, &GuiPlayerController::onScenePointer);
}

// The callback points at this object, so it must not stay in the list after the component is gone.
void GuiPlayerController::onDestroy() {
    if (inScene())
        ui().scenePointer -=
            engine::Callback<const engine::ScenePointer&>(this, &GuiPlayerController::onScenePointer);
}

// ---- The road as a steering surface ----

bool GuiPlayerController::padsUsable() const {
    const auto* model = gameObject().getComponent<CoreLayer::Models::GuiModel>();
    return model != nullptr && model->TurnLeftBtn && model->TurnLeftBtn->usable() && model->TurnRightBtn &&
           model->TurnRightBtn->usable();
}

void GuiPlayerController::press(Turn side) {
    if (side == Turn::Left)
        LeftBtnDown();
    else
        RightBtnDown();
}

void GuiPlayerController::release(Turn side) {
    if (side == Turn::Left)
        LeftBtnUp();
    else
        RightBtnUp();
}

void GuiPlayerController::onScenePointer(const engine::ScenePointer& pointer) {
    using Phase = engine::ScenePointer::Phase;
    const glm::ivec2 screen = ui().screenSize();
    switch (pointer.phase) {
    case Phase::Down:
        // Decided once per touch: a press that begins while the pads are unusable stays ignored
        // even if they come back before it ends.
        _gesture = padsUsable() ? Gesture::Undecided : Gesture::Ignored;
        // On a screen 1000 wide, x = 499 is left and x = 500 is right.
        _gestureSide = pointer.position.x < float(screen.x) * 0.5f ? Turn::Left : Turn::Right;
        _gestureDownAt = clock().realTime;
        break;
    case Phase::Move: {
        if (_gesture != Gesture::Undecided) break;
        const glm::vec2 moved = pointer.position - pointer.start;
        const float swipe = kSwipeShare * float(std::min(screen.x, screen.y));
        if (std::abs(moved.x) < swipe && std::abs(moved.y) < swipe) break;
        // An exact diagonal counts as vertical and is ignored.
        if (std::abs(moved.x) <= std::abs(moved.y) || !padsUsable()) {
            _gesture = Gesture::Ignored; // up or down the road: not a steer
            break;
        }
        // A swipe steers by its direction, not by the half it began on. The immediate release
        // leaves just the queued turn, so it moves one lane.
        const Turn side = moved.x < 0 ? Turn::Left : Turn::Right;
        press(side);
        release(side);
        _gesture = Gesture::Done;
        break;
    }
    case Phase::Up:
        // Still undecided at release means neither a swipe nor a hold, so it is a tap. A cancelled
        // touch skips this and makes no turn.
        if (_gesture == Gesture::Undecided && padsUsable()) {
            press(_gestureSide);
            release(_gestureSide);
        }
        [[fallthrough]];
    case Phase::Cancel:
        // A held pad must be let go on cancel too, or the turn would keep repeating.
        if (_gesture == Gesture::Holding) release(_gestureSide);
        _gesture = Gesture::Ignored;
        break;
    }
}

void GuiPlayerController::onUpdate() {
    // A press kept on the road holds the pad of its half, as a finger held on the pad would.
    if (_gesture != Gesture::Undecided || clock().realTime - _gestureDownAt < kHoldSeconds) return;
    if (!padsUsable()) {
        _gesture = Gesture::Ignored;
        return;
    }
    _gesture = Gesture::Holding;
    press(_gestureSide);
}

// Game-time waits: while the run is paused a pending repeat does not run out.
engine::Routine GuiPlayerController::getTurnInput() {
    for (;;) {
        if (takeTurn(Turn::Right)) {
            // Without a game or player the turn is still used up and the wait still runs.
            if (auto* player = _gameFactory ? _gameFactory->Player() : nullptr) player->TurnRight();
            co_await engine::WaitForSeconds{kRepeatSeconds};
        }
        if (takeTurn(Turn::Left)) {
            if (auto* player = _gameFactory ? _gameFactory->Player() : nullptr) player->TurnLeft();
            co_await engine::WaitForSeconds{kRepeatSeconds};
        }
        // Without this wait the loop would spin forever within one frame when no turn is due.
        co_await engine::NextFrame{};
    }
}

void registerGuiPlayerController(engine::ComponentRegistry& types) {
    types.add<GuiPlayerController>("GuiPlayerController",
                                   {{"LeftBtnDown", &GuiPlayerController::LeftBtnDown},
                                    {"LeftBtnUp", &GuiPlayerController::LeftBtnUp},
                                    {"RightBtnDown", &GuiPlayerController::RightBtnDown},
                                    {"RightBtnUp", &GuiPlayerController::RightBtnUp}});
}

} // namespace Structure::TopLayer::Controllers::GuiControllers
