/*
 * Lets JSON templates build road content through the type names registered at the end. Each class
 * joins engine::Component with shared stubs and one content interface, and answers GetGameObject()
 * with its own object, which is what the inherited Destroy() removes. Permissions are fixed and
 * their setters ignored, while a controller that is set can be read back. The gift alone has a
 * course of events: listeners are added, Consume() raises the started list, and finish() raises
 * the finished list before removing the object.
 */
#pragma once
// Test-only components for road content templates: a barrier, an enemy car, a fighting enemy and
// a car gift that do nothing but carry their contract and record what was asked of them.

#include "GameStandIns.h"

#include "Structure/CoreLayer/Interfaces/Objects/IBarrier.h"
#include "Structure/CoreLayer/Interfaces/Objects/ICarGift.h"
#include "Structure/CoreLayer/Interfaces/Objects/IEnemy.h"
#include "Structure/CoreLayer/Interfaces/Objects/IFightingEnemy.h"

#include "engine/Engine.h"

namespace generation_support {

using namespace game_support;

/// Destroying takes the object off the road at the end of the frame.
class DestroyableStub : public virtual Helpers::IDestroyable {
public:
    // Stays true whatever is passed to the setter below, so a test cannot use these stubs to check
    // that destruction was forbidden.
    [[nodiscard]] bool CanDestroy() const override { return true; }
    void CanDestroy(bool /*value*/) override {}
    // GetGameObject() is left to the deriving component. The explosion flag makes no difference
    // here.
    void Destroy(bool /*explosion*/) override { GetGameObject()->engine().destroy(GetGameObject()); }
};

class TestBarrier final : public engine::Component, public DestroyableStub, public virtual Objects::IBarrier {
public:
    [[nodiscard]] engine::GameObject* GetGameObject() const override { return &gameObject(); }
};

class TestEnemy final : public engine::Component,
                        public NavigatableStub,
                        public HealthStub,
                        public DestroyableStub,
                        public virtual Objects::IEnemy {
public:
    [[nodiscard]] engine::GameObject* GetGameObject() const override { return &gameObject(); }
    [[nodiscard]] Controllers::IGameController* GameController() const override { return _controller; }
    void GameController(Controllers::IGameController* value) override { _controller = value; }
    // Fixed at true, whereas the fighting enemy's BarrierDestroyingPermission is fixed at false;
    // writing either has no effect.
    [[nodiscard]] bool BarrierPassingPermission() const override { return true; }
    void BarrierPassingPermission(bool /*value*/) override {}

private:
    // Null until a controller is set, and not owned.
    Controllers::IGameController* _controller = nullptr;
};

class TestFightingEnemy final : public engine::Component,
                                public NavigatableStub,
                                public FlayableStub,
                                public HealthStub,
                                public DestroyableStub,
                                public virtual Objects::IFightingEnemy {
public:
    [[nodiscard]] engine::GameObject* GetGameObject() const override { return &gameObject(); }
    // Does nothing, so no speed is tied to the other object.
    void PindSpeed(Helpers::INavigatable* /*navigatable*/, float /*space*/) override {}
    [[nodiscard]] bool BarrierDestroyingPermission() const override { return false; }
    void BarrierDestroyingPermission(bool /*value*/) override {}
    [[nodiscard]] Controllers::IGameController* GameController() const override { return _controller; }
    void GameController(Controllers::IGameController* value) override { _controller = value; }

private:
    Controllers::IGameController* _controller = nullptr;
};

/// Counts Consume calls; finish() ends the effect as a real gift does when it runs out.
class TestCarGift final : public engine::Component, public DestroyableStub, public virtual Objects::ICarGift {
public:
    int consumed = 0;

    [[nodiscard]] engine::GameObject* GetGameObject() const override { return &gameObject(); }
    void AddConsumingFinishedAction(const engine::Action& finishingAction) override {
        _finished.add(finishingAction);
    }
    void AddConsumingStartedAction(const engine::Action& finishingAction) override {
        // Goes to the started list, despite the parameter's name.
        _started.add(finishingAction);
    }
    void Consume() override {
        // Counted before the listeners run, so they already see the new number.
        ++consumed;
        _started.raise();
    }
    void finish() {
        // Raised before the destroy call, so listeners can still use the gift and its object.
        _finished.raise();
        engine().destroy(&gameObject());
    }

private:
    engine::ActionList _finished;
    engine::ActionList _started;
};

// Being inline, each registration exists once in the program however many files include this
// header. The string is what a template writes as "type", so the two must change together.
inline const engine::ComponentRegistration<TestBarrier> kTestBarrierReg{"TestBarrier"};
inline const engine::ComponentRegistration<TestEnemy> kTestEnemyReg{"TestEnemy"};
inline const engine::ComponentRegistration<TestFightingEnemy> kTestFightingEnemyReg{"TestFightingEnemy"};
inline const engine::ComponentRegistration<TestCarGift> kTestCarGiftReg{"TestCarGift"};

} // namespace generation_support
