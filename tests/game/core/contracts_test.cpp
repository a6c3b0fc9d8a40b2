/*
 * Pins down the contract interfaces from two sides. Compile-time assertions check that the listed
 * contracts convert to the bases named for them and have virtual destructors, so a broken
 * hierarchy stops the build. At run time two stub components, a lane and a barrier, are looked up
 * by contract type, called through it and destroyed. Control goes from the lane's Generate to an
 * engine clone, back through a callback, and ends with Destroy on the clone. The barrier stub has
 * to be registered with the engine before it can be cloned.
 */
#include "Structure/CoreLayer/Controllers/IDestructionController.h"
#include "Structure/CoreLayer/Controllers/IMoverCoinsLauncher.h"
#include "Structure/CoreLayer/Interfaces/Controllers/GuiControllers/IGuiFinishController.h"
#include "Structure/CoreLayer/Interfaces/Controllers/GuiControllers/IGuiGiftController.h"
#include "Structure/CoreLayer/Interfaces/Controllers/GuiControllers/IGuiLoadingController.h"
#include "Structure/CoreLayer/Interfaces/Controllers/GuiControllers/IGuiMainController.h"
#include "Structure/CoreLayer/Interfaces/Controllers/GuiControllers/IGuiMenuController.h"
#include "Structure/CoreLayer/Interfaces/Controllers/GuiControllers/IGuiReviveController.h"
#include "Structure/CoreLayer/Interfaces/Controllers/GuiControllers/IState.h"
#include "Structure/CoreLayer/Interfaces/Controllers/IAdController.h"
#include "Structure/CoreLayer/Interfaces/Controllers/IAdManager.h"
#include "Structure/CoreLayer/Interfaces/Controllers/IAudioController.h"
#include "Structure/CoreLayer/Interfaces/Controllers/ICameraController.h"
#include "Structure/CoreLayer/Interfaces/Controllers/IEndController.h"
#include "Structure/CoreLayer/Interfaces/Controllers/IExhaust.h"
#include "Structure/CoreLayer/Interfaces/Controllers/IGameController.h"
#include "Structure/CoreLayer/Interfaces/Controllers/IGenerator.h"
#include "Structure/CoreLayer/Interfaces/Controllers/ILanesController.h"
#include "Structure/CoreLayer/Interfaces/Controllers/IMainGenerator.h"
#include "Structure/CoreLayer/Interfaces/Controllers/ISceneController.h"
#include "Structure/CoreLayer/Interfaces/Helpers/IDestroyable.h"
#include "Structure/CoreLayer/Interfaces/Helpers/IFlayable.h"
#include "Structure/CoreLayer/Interfaces/Helpers/IGameObject.h"
#include "Structure/CoreLayer/Interfaces/Helpers/IHealthChangable.h"
#include "Structure/CoreLayer/Interfaces/Helpers/INavigatable.h"
#include "Structure/CoreLayer/Interfaces/Helpers/IPlayerDistanceBind.h"
#include "Structure/CoreLayer/Interfaces/Helpers/IRevivable.h"
#include "Structure/CoreLayer/Interfaces/Helpers/IWonable.h"
#include "Structure/CoreLayer/Interfaces/NotImplementedError.h"
#include "Structure/CoreLayer/Interfaces/Objects/IBarrier.h"
#include "Structure/CoreLayer/Interfaces/Objects/ICarGift.h"
#include "Structure/CoreLayer/Interfaces/Objects/IEnemy.h"
#include "Structure/CoreLayer/Interfaces/Objects/IFightingEnemy.h"
#include "Structure/CoreLayer/Interfaces/Objects/IGift.h"
#include "Structure/CoreLayer/Interfaces/Objects/ILane.h"
#include "Structure/CoreLayer/Interfaces/Objects/IMoverCoin.h"
#include "Structure/CoreLayer/Interfaces/Objects/IPlayer.h"
#include "Structure/CoreLayer/Interfaces/Objects/IRoadGift.h"
#include "Structure/CoreLayer/Interfaces/Objects/IScene.h"

#include "EngineFixture.h"

#include "engine/Engine.h"
#include "engine/Ref.h"
#include "engine/Registry.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace {

namespace H = Structure::CoreLayer::Interfaces::Helpers;
namespace O = Structure::CoreLayer::Interfaces::Objects;
namespace C = Structure::CoreLayer::Interfaces::Controllers;
namespace G = Structure::CoreLayer::Interfaces::Controllers::GuiControllers;
namespace CC = Structure::CoreLayer::Controllers;
using Structure::CoreLayer::Interfaces::NotImplementedError;

// Contracts that share a base reach it along one path only, so a caller holding any contract
// can use the operations of every contract it extends.
template <class Derived, class... Bases>
constexpr bool extendsUnambiguously = (std::is_convertible_v<Derived*, Bases*> && ...);

// A derived-to-base pointer conversion is ill-formed when the base is reachable as two separate
// subobjects or is inherited privately, and the trait then yields false. If IPlayer gained a
// second, non-virtual copy of IGameObject through another parent, this assertion would fail.
static_assert(extendsUnambiguously<O::IPlayer, H::INavigatable, H::IGameObject, H::IFlayable, H::IDestroyable,
                                   H::IRevivable, H::IHealthChangable, H::IWonable>);
static_assert(extendsUnambiguously<O::IFightingEnemy, H::INavigatable, H::IGameObject, H::IFlayable,
                                   H::IDestroyable, H::IHealthChangable>);
// The check is one-way: it proves the named bases are there, not that others are absent. IFlayable
// missing from this list therefore says nothing about whether IEnemy extends it.
static_assert(
    extendsUnambiguously<O::IEnemy, H::INavigatable, H::IGameObject, H::IDestroyable, H::IHealthChangable>);
static_assert(extendsUnambiguously<O::ICarGift, O::IGift, H::IDestroyable, H::IGameObject>);
static_assert(extendsUnambiguously<O::IRoadGift, O::IGift, H::IDestroyable, H::IGameObject>);
static_assert(extendsUnambiguously<O::IBarrier, H::IDestroyable, H::IGameObject>);
static_assert(extendsUnambiguously<O::ILane, H::IDestroyable, H::IGameObject>);
static_assert(extendsUnambiguously<O::IScene, H::IGameObject>);
static_assert(extendsUnambiguously<C::IGameController, H::IGameObject>);
static_assert(extendsUnambiguously<C::IEndController, H::IPlayerDistanceBind>);
static_assert(extendsUnambiguously<CC::IDestructionController, H::IPlayerDistanceBind>);

// Implementers are owned and destroyed through their components; a contract may still be the
// static type of a deleted pointer (plain implementers such as states).
template <class... T>
constexpr bool allHaveVirtualDestructors = (std::has_virtual_destructor_v<T> && ...);

// The list is written by hand, so a new contract is covered only once it is added here. Virtual
// destructors are inherited, which lets a contract that derives from another one pass without
// declaring its own.
static_assert(allHaveVirtualDestructors<
              H::IGameObject, H::IDestroyable, H::IFlayable, H::IHealthChangable, H::INavigatable,
              H::IPlayerDistanceBind, H::IRevivable, H::IWonable, O::IBarrier, O::ICarGift, O::IEnemy,
              O::IFightingEnemy, O::IGift, O::ILane, O::IMoverCoin, O::IPlayer, O::IRoadGift, O::IScene,
              C::IAdController, C::IAdManager, C::IAudioController, C::ICameraController, C::IEndController,
              C::IExhaust, C::IGameController, C::IGenerator, C::ILanesController, C::IMainGenerator,
              C::ISceneController, CC::IDestructionController, CC::IMoverCoinsLauncher, G::IGuiMainController,
              G::IState, G::IGuiGiftController, G::IGuiReviveController, G::IGuiFinishController,
              G::IGuiLoadingController, G::IGuiMenuController>);

// A lane as a component: it clones a template where it stands and does not support Destroy.
class StubLane : public engine::Component, public O::ILane {
public:
    engine::GameObject* GetGameObject() const override { return &gameObject(); }
    bool CanDestroy() const override { return true; }
    void CanDestroy(bool) override {}
    // Throws whatever the argument is and although CanDestroy answers true, so the test can see
    // how an unsupported operation reaches a caller holding only the contract.
    void Destroy(bool) override { throw NotImplementedError(); }
    // Reads the source object through the contract, so any IDestroyable with a game object can be
    // the template. Neither the pointer nor the object behind it is checked, so both must be
    // non-null.
    void Generate(H::IDestroyable* destroyable,
                  const engine::Callback<H::IDestroyable*>& afterGeneration) override {
        engine::GameObject& clone = engine().instantiate(*destroyable->GetGameObject(),
                                                         transform().position(), transform().rotation());
        // The callback runs before Generate returns, and it receives the clone's own IDestroyable,
        // looked up on the new object, not the one passed in.
        afterGeneration(clone.getComponent<H::IDestroyable>());
    }
};

// The counterpart that does support Destroy: it removes its whole game object, not just this
// component, so every contract pointer into the object goes with it.
class StubBarrier : public engine::Component, public O::IBarrier {
public:
    engine::GameObject* GetGameObject() const override { return &gameObject(); }
    bool CanDestroy() const override { return true; }
    void CanDestroy(bool) override {}
    void Destroy(bool) override { engine().destroy(&gameObject()); }
};

// Cloning goes through the registry.
const engine::ComponentRegistration<StubLane> kStubLane{"test.contracts.StubLane"};
// Namespace-scope constants are initialised before the tests run, so the stub types are already
// known to the engine when the first fixture starts.
const engine::ComponentRegistration<StubBarrier> kStubBarrier{"test.contracts.StubBarrier"};

using ContractsOnComponents = testing_support::EngineFixture;

TEST_F(ContractsOnComponents, AreFoundHeldAndReleasedThroughTheirContracts) {
    engine::GameObject& laneObject = engine().createObject("Lane");
    // The barrier below gets no position of its own, so finding z = 100 on the clone later shows
    // that the lane's position was used.
    laneObject.transform().setPosition({4, 0, 100});
    laneObject.addComponent<StubLane>();
    engine::GameObject& barrierObject = engine().createObject("Barrier");
    barrierObject.addComponent<StubBarrier>();

    // Held as a Ref and not a raw pointer because the last check needs a handle that turns false
    // once the lane is destroyed.
    engine::Ref<O::ILane> lane = laneObject.getComponent<O::ILane>();
    ASSERT_TRUE(lane);
    // A contract reached through another contract is the same object.
    H::IGameObject* asGameObject = lane.get();
    EXPECT_EQ(asGameObject->GetGameObject(), &laneObject);
    // Both sides are brought to IDestroyable* before comparing, since with several bases the same
    // object can have different addresses under different contract types.
    EXPECT_EQ(laneObject.getComponent<H::IDestroyable>(), static_cast<H::IDestroyable*>(lane.get()));

    engine::Ref<H::IDestroyable> spawned;
    // The lambda captures spawned by reference, which is sound because Generate calls back while
    // this frame is still alive. The IBarrier pointer converts implicitly to the IDestroyable
    // parameter.
    lane->Generate(barrierObject.getComponent<O::IBarrier>(),
                   engine::Callback<H::IDestroyable*>::lambda([&](H::IDestroyable* d) { spawned = d; }));
    ASSERT_TRUE(spawned);
    EXPECT_NE(spawned->GetGameObject(), &barrierObject);
    EXPECT_FLOAT_EQ(spawned->GetGameObject()->transform().position().z, 100);

    // A try block is used so that the message can be checked as well as the type. A normal return
    // is reported by ADD_FAILURE, and an exception of another type escapes and fails the test.
    try {
        lane->Destroy(false);
        ADD_FAILURE() << "an unsupported operation returned";
    } catch (const NotImplementedError& e) {
        EXPECT_STREQ(e.what(), "not implemented");
    }

    // Reaches StubBarrier::Destroy through the contract. A frame is run before the handle is
    // checked, so the test does not demand that destruction be immediate.
    spawned->Destroy(false);
    frames(1);
    EXPECT_FALSE(spawned);
    // The lane's own Destroy throws, so its object has to be removed through the engine directly.
    engine().destroy(&laneObject);
    frames(1);
    EXPECT_FALSE(lane);
}

} // namespace
