#pragma once
// The following camera. When the player is set it measures how far behind the car it stands
// (straight-line distance) and how far above it; every physics step it then keeps that distance
// rigidly along the road and closes on the car smoothly sideways and vertically, on the unscaled
// frame time so the follow does not depend on the time scale. Vertically it never trails the height
// it aims at by more than `maxHeightLag`: a car taking off on wings or landing again stays where the
// player sees it, clear of the steering pads at the bottom of the screen. It stands still while the car is
// killed, and after the win line it stops following forward and drifts back to the road's centre
// and its starting height, so the car drives away towards the finish.

#include "Structure/CoreLayer/Interfaces/Controllers/ICameraController.h"
#include "Structure/CoreLayer/Interfaces/Controllers/IGameController.h"
#include "Structure/CoreLayer/Interfaces/Objects/IPlayer.h"

#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"

namespace Structure::TopLayer::Controllers {

class CameraController : public engine::Component,
                         public virtual CoreLayer::Interfaces::Controllers::ICameraController {
public:
    using IPlayer = CoreLayer::Interfaces::Objects::IPlayer;
    using IGameController = CoreLayer::Interfaces::Controllers::IGameController;

    /// The follow factor per second of real time (set in the editor).
    float smoothing = 1;
    /// How far the camera may trail the height it aims at, either way (0: no bound).
    float maxHeightLag = 0;

    /// RaiseDown adds `value` to the height aimed at above the car, RaiseUp takes it off.
    void RaiseDown(float value) override { _cameraYdistance += value; }
    void RaiseUp(float value) override { _cameraYdistance -= value; }
    /// Walks the distance behind the car down / up to `value`, one unit every 0.1 s of game time.
    void ZoomIn(float value) override;
    void ZoomOut(float value) override;

    [[nodiscard]] float Smothing() const override { return smoothing; }
    void Smothing(float value) override { smoothing = value; }

    [[nodiscard]] IPlayer* Player() const override { return _player.get(); }
    /// Stores the car and measures both offsets from where the camera and the car stand now.
    void Player(IPlayer* value) override;
    [[nodiscard]] IGameController* GameFactory() const override { return _gameFactory.get(); }
    /// Stores the controller and follows its killed, won and revived lists.
    void GameFactory(IGameController* value) override;

    /// The measured offsets, for authored events and tests.
    [[nodiscard]] float CameraZdistance() const { return _cameraZdistance; }
    [[nodiscard]] float CameraYdistance() const { return _cameraYdistance; }

    void describe(engine::FieldVisitor& v) override;
    void onCreate() override;
    void onFixedUpdate() override;
    /// Holds the height bound again once the car has moved in this frame's updates.
    void onLateUpdate() override;

private:
    void follow();
    /// The car this step follows, or null (none set, killed, or past the win line).
    [[nodiscard]] engine::GameObject* followedCar() const;
    [[nodiscard]] float boundHeight(float y, const engine::GameObject& car) const;
    void playerKilledAction(int reviveCount, bool isAdsRemoved, int costPerRevive);
    void playerWonAction() { _playerWon = true; }
    void playerRevivedAction() { _playerIsKilled = false; }
    engine::Routine zoomInRoutine(float value);
    engine::Routine zoomOutRoutine(float value);

    float _cameraZdistance = 0;
    float _cameraYdistance = 0;
    engine::Ref<IPlayer> _player;
    engine::Ref<IGameController> _gameFactory;
    bool _playerIsKilled = false;
    bool _playerWon = false;
    float _deafultYPosition = 0;

    engine::RoutineHandle _zoomRoutine;
    bool _stepFailing = false;
};

} // namespace Structure::TopLayer::Controllers
