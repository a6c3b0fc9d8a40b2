// The game's component types, one list: each component's source file exports the function that
// adds its type (its name in content and its handlers); this file calls them all. A new component
// type is one declaration and one call here, or content naming it fails to load.

#include "Structure/GameTypes.h"

#include "engine/Registry.h"

// Components outside any namespace (Global/).
void registerCarRotatorGunsGift(engine::ComponentRegistry& types);
// These declarations repeat by hand the scope and parameter of functions defined in other source
// files. A mismatch still compiles here and shows up only when the program is linked.
void registerCarTowGunsGift(engine::ComponentRegistry& types);
void registerDatabaseManager(engine::ComponentRegistry& types);
void registerSceneController(engine::ComponentRegistry& types);
// The calls to this group start with :: to pin them to the global scope; otherwise a function of
// the same name declared inside Structure would be picked first.
void registerRotateTire(engine::ComponentRegistry& types);

namespace Structure::CoreLayer::Controllers::Ads {
// The namespace is part of the name the linker looks for, so a component that moves to another
// namespace must have both its declaration and its call moved here too.
void registerAdManager(engine::ComponentRegistry& types);
void registerAdsServiceController(engine::ComponentRegistry& types);
} // namespace Structure::CoreLayer::Controllers::Ads

namespace Structure::CoreLayer::Controllers {
void registerHealthProgress(engine::ComponentRegistry& types);
} // namespace Structure::CoreLayer::Controllers

namespace Structure::CoreLayer::Helpers {
// Declared and called without a platform condition, so builds for other platforms need this
// definition as well in order to link.
void registerAndroidHelper(engine::ComponentRegistry& types);
void registerCenterPoint(engine::ComponentRegistry& types);
} // namespace Structure::CoreLayer::Helpers

namespace Structure::CoreLayer::Models {
// OpponentSpeedModel has no entry because its constructor is protected: it serves only as the base
// of the two enemy models. ExplosionModel has none because it is a plain struct put together at
// run time, not a component.
void registerEnemyModel(engine::ComponentRegistry& types);
void registerFightingEnemyModel(engine::ComponentRegistry& types);
void registerGameTypeModel(engine::ComponentRegistry& types);
// Shares its name with a function in the Shopping namespace further down. They are separate
// functions, told apart only by their namespace.
void registerGuiModel(engine::ComponentRegistry& types);
void registerGunModel(engine::ComponentRegistry& types);
void registerPlayerModel(engine::ComponentRegistry& types);
void registerPriceModel(engine::ComponentRegistry& types);
void registerSettingsModel(engine::ComponentRegistry& types);
} // namespace Structure::CoreLayer::Models

namespace Structure::ServiceLayer::LandGame::EnemyControllers {
void registerEnemyCar(engine::ComponentRegistry& types);
// The fighting enemies have their own collision type in FightingEnemyControllers, so a change to
// one list entry leaves the other alone.
void registerEnemyCollisionController(engine::ComponentRegistry& types);
void registerEnemyTowGunsController(engine::ComponentRegistry& types);
} // namespace Structure::ServiceLayer::LandGame::EnemyControllers

namespace Structure::ServiceLayer::LandGame::Environment::Controllers {
void registerAudioController(engine::ComponentRegistry& types);
void registerDustStormController(engine::ComponentRegistry& types);
// LanesController belongs to Controllers, while Lane is declared with the Objects below; the two
// sibling namespaces are not interchangeable in the calls.
void registerLanesController(engine::ComponentRegistry& types);
void registerMoverCoinsLauncher(engine::ComponentRegistry& types);
} // namespace Structure::ServiceLayer::LandGame::Environment::Controllers

namespace Structure::ServiceLayer::LandGame::Environment::Objects {
void registerBarrier(engine::ComponentRegistry& types);
void registerLandScene(engine::ComponentRegistry& types);
void registerLane(engine::ComponentRegistry& types);
void registerMoverCoin(engine::ComponentRegistry& types);
void registerSpinner(engine::ComponentRegistry& types);
} // namespace Structure::ServiceLayer::LandGame::Environment::Objects

namespace Structure::ServiceLayer::LandGame::FightingEnemyControllers {
void registerFightingEnemy(engine::ComponentRegistry& types);
void registerFightingEnemyCollisionController(engine::ComponentRegistry& types);
void registerPlayerCatch(engine::ComponentRegistry& types);
} // namespace Structure::ServiceLayer::LandGame::FightingEnemyControllers

namespace Structure::ServiceLayer::LandGame::GiftControllers {
// CarRotatorGunsGift and CarTowGunsGift are not in this group, since they are declared outside any
// namespace at the top.
void registerCarFightingWingsGift(engine::ComponentRegistry& types);
// The spelling "Batry" has to match the function's definition; changing it here alone would break
// the link.
void registerCarMissileBatryGift(engine::ComponentRegistry& types);
void registerCarSpeedArrowGift(engine::ComponentRegistry& types);
void registerCarSpeedFireGift(engine::ComponentRegistry& types);
void registerCarSpeedWingsGift(engine::ComponentRegistry& types);
void registerGiftReach(engine::ComponentRegistry& types);
void registerGiftUnfold(engine::ComponentRegistry& types);
} // namespace Structure::ServiceLayer::LandGame::GiftControllers

namespace Structure::ServiceLayer::LandGame::GunsControllers {
void registerCenturionGroupController(engine::ComponentRegistry& types);
void registerCenturionGunController(engine::ComponentRegistry& types);
void registerProjectileAim(engine::ComponentRegistry& types);
void registerProjectileMover(engine::ComponentRegistry& types);
void registerRotatorGunController(engine::ComponentRegistry& types);
void registerRotatorGunShooter(engine::ComponentRegistry& types);
} // namespace Structure::ServiceLayer::LandGame::GunsControllers

namespace Structure::ServiceLayer::LandGame::GunsControllers::FightingGame_old {
// Despite the suffix of the namespace, both types are still registered below, and content that
// names them depends on it.
void registerMissileBatteryController(engine::ComponentRegistry& types);
void registerTracerRocketController(engine::ComponentRegistry& types);
} // namespace Structure::ServiceLayer::LandGame::GunsControllers::FightingGame_old

namespace Structure::ServiceLayer::LandGame::PlayerControllers {
void registerPlayerCar(engine::ComponentRegistry& types);
void registerPlayerCollisionController(engine::ComponentRegistry& types);
} // namespace Structure::ServiceLayer::LandGame::PlayerControllers

namespace Structure::ServiceLayer::LandGame::SharedControllers {
void registerExhaust(engine::ComponentRegistry& types);
void registerLandGameController(engine::ComponentRegistry& types);
} // namespace Structure::ServiceLayer::LandGame::SharedControllers

namespace Structure::TopLayer::Controllers {
void registerCameraController(engine::ComponentRegistry& types);
void registerDestructionController(engine::ComponentRegistry& types);
void registerEndController(engine::ComponentRegistry& types);
void registerGameLauncher(engine::ComponentRegistry& types);
void registerShoppingController(engine::ComponentRegistry& types);
void registerShowroomTurntable(engine::ComponentRegistry& types);
} // namespace Structure::TopLayer::Controllers

namespace Structure::TopLayer::Controllers::Effects {
void registerButtonSounds(engine::ComponentRegistry& types);
void registerCountPunch(engine::ComponentRegistry& types);
void registerCrashShake(engine::ComponentRegistry& types);
void registerFinishCelebration(engine::ComponentRegistry& types);
void registerMusicLoop(engine::ComponentRegistry& types);
void registerReveal(engine::ComponentRegistry& types);
void registerScreenFlash(engine::ComponentRegistry& types);
void registerVisibleStack(engine::ComponentRegistry& types);
} // namespace Structure::TopLayer::Controllers::Effects

namespace Structure::TopLayer::Controllers::GuiControllers {
void registerGuiAdButtonsController(engine::ComponentRegistry& types);
void registerGuiDailyController(engine::ComponentRegistry& types);
void registerGuiFinishController(engine::ComponentRegistry& types);
void registerGuiGiftController(engine::ComponentRegistry& types);
void registerGuiLoadingController(engine::ComponentRegistry& types);
// The Shopping namespace declares a function of the same name, so a call has to spell out the path
// of the one it means.
void registerGuiMainController(engine::ComponentRegistry& types);
void registerGuiMenuController(engine::ComponentRegistry& types);
void registerGuiPlayerController(engine::ComponentRegistry& types);
void registerGuiReviveController(engine::ComponentRegistry& types);
} // namespace Structure::TopLayer::Controllers::GuiControllers

namespace Structure::TopLayer::Controllers::GuiControllers::Shopping {
// Shopping is nested in GuiControllers, but a qualified call does not search nested namespaces, so
// these need their own block and the longer path.
void registerGuiGunSelectController(engine::ComponentRegistry& types);
void registerGuiMainController(engine::ComponentRegistry& types);
void registerGuiModel(engine::ComponentRegistry& types);
void registerGuiPlayerSelectController(engine::ComponentRegistry& types);
} // namespace Structure::TopLayer::Controllers::GuiControllers::Shopping

namespace Structure {

// Fills the one registry it is given, passing the same reference to each call. The model functions
// add a single type each and look up no other, so their place among the calls carries no meaning.
// The grouping follows the declarations above, which makes a declaration without a call easier to
// spot.
void registerGameTypes(engine::ComponentRegistry& types) {
    ::registerCarRotatorGunsGift(types);
    ::registerCarTowGunsGift(types);
    ::registerDatabaseManager(types);
    ::registerSceneController(types);
    ::registerRotateTire(types);

    // Written from inside Structure, so CoreLayer:: is found as Structure::CoreLayer:: without the
    // outer name.
    CoreLayer::Controllers::Ads::registerAdManager(types);
    CoreLayer::Controllers::Ads::registerAdsServiceController(types);

    CoreLayer::Controllers::registerHealthProgress(types);

    CoreLayer::Helpers::registerAndroidHelper(types);
    CoreLayer::Helpers::registerCenterPoint(types);

    // The eight model types go by their plain class names in content, "EnemyModel" to
    // "SettingsModel", without a namespace. Renaming a class in C++ therefore leaves content
    // working as long as the string passed to add stays the same.
    CoreLayer::Models::registerEnemyModel(types);
    // Same fields as EnemyModel but other defaults: a template naming "FightingEnemyModel" starts
    // with a MaxSpeed of 500 instead of 450.
    CoreLayer::Models::registerFightingEnemyModel(types);
    // A game type refers to PlayerModel, and PlayerModel refers to GunModel, so these three calls
    // belong together: without one of them, content could not name the type the others point to.
    CoreLayer::Models::registerGameTypeModel(types);
    CoreLayer::Models::registerGuiModel(types);
    CoreLayer::Models::registerGunModel(types);
    CoreLayer::Models::registerPlayerModel(types);
    // Needed even though the type has no fields, because content that names it has to find it.
    CoreLayer::Models::registerPriceModel(types);
    CoreLayer::Models::registerSettingsModel(types);

    // From here on the path starts at ServiceLayer, again relative to Structure.
    ServiceLayer::LandGame::EnemyControllers::registerEnemyCar(types);
    ServiceLayer::LandGame::EnemyControllers::registerEnemyCollisionController(types);
    ServiceLayer::LandGame::EnemyControllers::registerEnemyTowGunsController(types);

    ServiceLayer::LandGame::Environment::Controllers::registerAudioController(types);
    ServiceLayer::LandGame::Environment::Controllers::registerDustStormController(types);
    ServiceLayer::LandGame::Environment::Controllers::registerLanesController(types);
    ServiceLayer::LandGame::Environment::Controllers::registerMoverCoinsLauncher(types);

    ServiceLayer::LandGame::Environment::Objects::registerBarrier(types);
    ServiceLayer::LandGame::Environment::Objects::registerLandScene(types);
    ServiceLayer::LandGame::Environment::Objects::registerLane(types);
    ServiceLayer::LandGame::Environment::Objects::registerMoverCoin(types);
    ServiceLayer::LandGame::Environment::Objects::registerSpinner(types);

    ServiceLayer::LandGame::FightingEnemyControllers::registerFightingEnemy(types);
    // Not a repeat of registerEnemyCollisionController above: this one adds the fighting enemy's
    // own type.
    ServiceLayer::LandGame::FightingEnemyControllers::registerFightingEnemyCollisionController(types);
    ServiceLayer::LandGame::FightingEnemyControllers::registerPlayerCatch(types);

    ServiceLayer::LandGame::GiftControllers::registerCarFightingWingsGift(types);
    ServiceLayer::LandGame::GiftControllers::registerCarMissileBatryGift(types);
    ServiceLayer::LandGame::GiftControllers::registerCarSpeedArrowGift(types);
    ServiceLayer::LandGame::GiftControllers::registerCarSpeedFireGift(types);
    ServiceLayer::LandGame::GiftControllers::registerCarSpeedWingsGift(types);
    ServiceLayer::LandGame::GiftControllers::registerGiftReach(types);
    ServiceLayer::LandGame::GiftControllers::registerGiftUnfold(types);

    ServiceLayer::LandGame::GunsControllers::registerCenturionGroupController(types);
    ServiceLayer::LandGame::GunsControllers::registerCenturionGunController(types);
    ServiceLayer::LandGame::GunsControllers::registerProjectileAim(types);
    ServiceLayer::LandGame::GunsControllers::registerProjectileMover(types);
    ServiceLayer::LandGame::GunsControllers::registerRotatorGunController(types);
    ServiceLayer::LandGame::GunsControllers::registerRotatorGunShooter(types);

    // The full path down to FightingGame_old is required; the shorter GunsControllers:: of the
    // calls above would not find these two.
    ServiceLayer::LandGame::GunsControllers::FightingGame_old::registerMissileBatteryController(types);
    ServiceLayer::LandGame::GunsControllers::FightingGame_old::registerTracerRocketController(types);

    ServiceLayer::LandGame::PlayerControllers::registerPlayerCar(types);
    ServiceLayer::LandGame::PlayerControllers::registerPlayerCollisionController(types);

    ServiceLayer::LandGame::SharedControllers::registerExhaust(types);
    ServiceLayer::LandGame::SharedControllers::registerLandGameController(types);

    TopLayer::Controllers::registerCameraController(types);
    TopLayer::Controllers::registerDestructionController(types);
    TopLayer::Controllers::registerEndController(types);
    TopLayer::Controllers::registerGameLauncher(types);
    TopLayer::Controllers::registerShoppingController(types);
    TopLayer::Controllers::registerShowroomTurntable(types);

    // Effects lies inside Controllers, so the path grows by one step from the group above.
    TopLayer::Controllers::Effects::registerButtonSounds(types);
    TopLayer::Controllers::Effects::registerCountPunch(types);
    TopLayer::Controllers::Effects::registerCrashShake(types);
    TopLayer::Controllers::Effects::registerFinishCelebration(types);
    TopLayer::Controllers::Effects::registerMusicLoop(types);
    TopLayer::Controllers::Effects::registerReveal(types);
    TopLayer::Controllers::Effects::registerScreenFlash(types);
    TopLayer::Controllers::Effects::registerVisibleStack(types);

    TopLayer::Controllers::GuiControllers::registerGuiAdButtonsController(types);
    TopLayer::Controllers::GuiControllers::registerGuiDailyController(types);
    TopLayer::Controllers::GuiControllers::registerGuiFinishController(types);
    TopLayer::Controllers::GuiControllers::registerGuiGiftController(types);
    TopLayer::Controllers::GuiControllers::registerGuiLoadingController(types);
    // The main controller outside the shop; the call with the Shopping path below adds the other
    // one.
    TopLayer::Controllers::GuiControllers::registerGuiMainController(types);
    TopLayer::Controllers::GuiControllers::registerGuiMenuController(types);
    TopLayer::Controllers::GuiControllers::registerGuiPlayerController(types);
    TopLayer::Controllers::GuiControllers::registerGuiReviveController(types);

    TopLayer::Controllers::GuiControllers::Shopping::registerGuiGunSelectController(types);
    // Take care with the path: without Shopping:: this line would still compile, but it would run
    // the earlier registerGuiMainController a second time and leave the shop's type unregistered.
    TopLayer::Controllers::GuiControllers::Shopping::registerGuiMainController(types);
    // Here a lost Shopping:: is caught by the compiler, since GuiControllers itself declares no
    // registerGuiModel. The in-game GUI's model is added by the CoreLayer::Models call above.
    TopLayer::Controllers::GuiControllers::Shopping::registerGuiModel(types);
    TopLayer::Controllers::GuiControllers::Shopping::registerGuiPlayerSelectController(types);
}

// Offers the list to the shared registry. The overload with a parameter can fill any other
// registry directly, without touching the shared one.
void registerGameTypes() {
    // The name stands for two overloads, and the pointer's type picks the one that takes a
    // registry. With auto the choice would be ambiguous and would not compile.
    void (*list)(engine::ComponentRegistry&) = &registerGameTypes;
    // Hands over the function rather than calling it here, so it is the registry that runs the
    // list.
    engine::ComponentRegistry::instance().addList(list);
}

} // namespace Structure
