/*
 * Runs one level of the road game from loading to leaving. The creation steps build the car,
 * lanes, GUI and scene helpers in a fixed order, the start steps add the generators and ads, and
 * the first failure stops the rest and shows a fatal screen. After that the car's events and the
 * GUI's buttons arrive as callbacks, which change the saved coins and level through the update
 * services and raise observables. Time scale 0 or 1 is the pause state; _carDown, _finished and
 * _pausedForInterstitial keep repeated or late callbacks from acting when they no longer apply.
 */
#include "Structure/ServiceLayer/LandGame/SharedControllers/LandGameController.h"

#include "Structure/ContentFiles.h"
#include "Structure/CoreLayer/DatabaseServices/GameTypeUpdateService.h"
#include "Structure/CoreLayer/DatabaseServices/SettingsUpdateService.h"
#include "Structure/CoreLayer/Entities/GameTypeEntity.h"
#include "Structure/CoreLayer/Generators/BarrierGenerator.h"
#include "Structure/CoreLayer/Generators/EnemyGenerator.h"
#include "Structure/CoreLayer/Generators/FightingEnemyGenerator.h"
#include "Structure/CoreLayer/Generators/GiftGenerator.h"
#include "Structure/CoreLayer/Generators/MainGenerator.h"
#include "Structure/CoreLayer/Helpers/AndroidHelper.h"
#include "Structure/CoreLayer/Helpers/OpponentKinds.h"
#include "Structure/CoreLayer/Helpers/Saturating.h"
#include "Structure/CoreLayer/Interfaces/Controllers/GuiControllers/IGuiMainController.h"
#include "Structure/CoreLayer/Interfaces/Controllers/IEndController.h"
#include "Structure/CoreLayer/Interfaces/Controllers/ISceneController.h"
#include "Structure/CoreLayer/Interfaces/NotImplementedError.h"
#include "Structure/CoreLayer/Interfaces/Repositories/IGameTypeRepository.h"
#include "Structure/CoreLayer/Interfaces/SaveStorage.h"
#include "Structure/DataFiles.h"
#include "Structure/Globals.h"
#include "Structure/SaveKeeping.h"
#include "Structure/ServiceLayer/LandGame/Environment/Controllers/ExplosionController.h"
#include "Structure/StartupReport.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Resources.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string_view>

namespace Structure::ServiceLayer::LandGame::SharedControllers {

using CoreLayer::DatabaseServices::GameTypeUpdateService;
using CoreLayer::DatabaseServices::SettingsUpdateService;
using namespace CoreLayer::Interfaces;

void registerLandGameController(engine::ComponentRegistry& types) {
    types.add<LandGameController>("LandGameController");
}

namespace {
/// A loading step that cannot go on; carries the step's name for the message.
class LoadingError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Whose fault a failed loading step is, for the fatal screen's title: the save's (a read of the
/// database, or what the save holds) or the content's (a template, a model, a value out of range).
std::string TitleFor(const std::exception& e) {
    using CoreLayer::Interfaces::DatabaseError;
    // A save fault is known by its type or by the words "the saved game" in its text, so the
    // messages FindChosenCar throws about the save must keep that phrase. "the saved game has no
    // game type 1" gets the save title; "there is no gun template at ..." gets the content title.
    const bool save = dynamic_cast<const DatabaseError*>(&e) != nullptr ||
                      std::string_view(e.what()).find("the saved game") != std::string_view::npos;
    return save ? kSaveNotOpenedTitle : kContentBrokenTitle;
}

constexpr float kStartMoveSeconds = 3;
constexpr float kSceneUpdatingRate = 25;
} // namespace

// The observables start out holding a no-op, so the code that raises them needs no test for a
// listener.
LandGameController::LandGameController()
    : _playerKilledObservable(engine::Callback<int, bool, int>::noop()),
      _gameFinishedObservable(engine::Callback<bool, int, int>::noop()),
      _distanceChangedObservable(engine::Callback<int, int>::noop()),
      _coinsChangedObservable(engine::Callback<int, int>::noop()),
      _rewardedVideoStart(engine::Callback<const std::string&>::noop()),
      _rewardedVideoReward(engine::Callback<const std::string&>::noop()),
      _playerRevivedeObservable(engine::Action::noop()), _playerWonObservable(engine::Action::noop()) {}

// Defined here, where the generator headers are included: a unique_ptr can only destroy its object
// where the type is complete.
LandGameController::~LandGameController() = default;

void LandGameController::describe(engine::FieldVisitor& v) {
    v.field("PlayerWonClip", PlayerWonClip);
}

Controllers::IAudioController* LandGameController::AudioController() const {
    return _audioController.get();
}

// Asks the service on each call instead of keeping a copy, so the answer can change once
// gameFinishedAction has written the next level.
int LandGameController::Level() const {
    return GameTypeUpdateService::GetInstance(1).GetLevel();
}

// The base price, 4000 at level 4. The coin revive button multiplies it further by _reviveNumber,
// so the two agree only while that number is 1.
int LandGameController::ReviveCost() const {
    return CoreLayer::Helpers::SaturatedProduct(Level(), 1000);
}

LandGameController::IteratorFactoryOf<Objects::IScene>* LandGameController::SceneIteratorFactory() {
    throw NotImplementedError();
}

void LandGameController::IncreaseCoinsCounter(int value) {
    auto& settings = SettingsUpdateService::GetInstance();
    const int old = settings.GetCoinsCounter();
    settings.IncreaseCoins(value);
    // The new count is read back from the service rather than computed as old + value, so
    // listeners get what the service really holds after the change.
    _coinsChangedObservable.raise(old, settings.GetCoinsCounter());
}

void LandGameController::DecreaseCoinsCounter(int value) {
    auto& settings = SettingsUpdateService::GetInstance();
    const int old = settings.GetCoinsCounter();
    settings.DecreaseCoins(value);
    _coinsChangedObservable.raise(old, settings.GetCoinsCounter());
}

// ---- Loading ----

engine::GameObject& LandGameController::findTagged(const std::string& tag) const {
    // Callers use the returned reference unchecked: a missing object becomes a LoadingError, which
    // runLoadingSteps catches and reports under the name of the running step.
    engine::GameObject* o = engine().findWithTag(tag);
    if (o == nullptr)
        throw LoadingError("the level scene (" +
                           resources().sceneFile(engine().activeScene().name()).string() +
                           ") has no active object tagged \"" + tag + "\"");
    return *o;
}

// Looks through the object's children as well, so the tagged object need not carry the component
// itself. The text in "what" serves only the error message.
template <class T>
static T& requireComponent(engine::GameObject& o, const char* what) {
    T* t = o.getComponentInChildren<T>();
    if (t == nullptr) throw LoadingError("the object " + ContentFiles::Object(o) + " has no " + what);
    return *t;
}

// Records the failure in _loadError, which onStart and onFixedUpdate test in order to stay idle.
// With "logged" true the failure was already recorded at start-up, so no second exception log is
// written and the recorded result tells whether a log file exists to point the player to.
void LandGameController::failLoading(const std::string& step, const std::string& reason,
                                     const std::string& title, bool logged) {
    _loadError = step + ": " + reason;
    engine::log().error("the level could not be loaded at {}: {}", step, reason);
    bool logWritten = false;
    if (!logged) {
        logWritten = StartupReport::WriteExceptionLog(reason, "   at LandGameController." + step + "()");
    } else if (const auto& failure = StartupReport::Recorded()) {
        logWritten = failure->logWritten;
    }
    auto& services = this->services();
    if (services.fatal) {
        // Only a log that exists is pointed at (a data folder that cannot be written has none).
        services.fatal->show(
            title, reason + "\n\n" +
                       (logWritten ? "Details of the start-up are in " + DataFiles::ExceptionLog() + ". "
                                   : std::string()) +
                       "Nothing of your progress was changed or deleted.");
    }
}

bool LandGameController::runLoadingSteps(LoadingStep::When when) {
    // The whole loading, in order: the creation steps run in onCreate, the start steps before the
    // first frame. The first step that fails stops the loading (failLoading names it).
    using enum LoadingStep::When;
    // The order carries dependencies. loadMainPlayer sets the _player that the camera and scene
    // steps hand on, loadGui sets the _guiController that addEventHandlersForGui and
    // loadGenerators dereference, and loadIterators fills the lane list that loadGenerators reads.
    // A step moved ahead of its source would work with an empty reference or list.
    static constexpr LoadingStep kLoadingSteps[] = {
        {OnCreate, "loadMainPlayer", &LandGameController::loadMainPlayer},
        {OnCreate, "loadIterators", &LandGameController::loadIterators},
        {OnCreate, "loadGui", &LandGameController::loadGui},
        {OnCreate, "addEventHandlersForGui", &LandGameController::addEventHandlersForGui},
        {OnCreate, "loadCameraController", &LandGameController::loadCameraController},
        {OnCreate, "loadSceneController", &LandGameController::loadSceneController},
        {OnCreate, "loadEndController", &LandGameController::loadEndController},
        {OnCreate, "loadDestructionController", &LandGameController::loadDestructionController},
        {OnCreate, "loadAudioController", &LandGameController::loadAudioController},
        {OnCreate, "LoadExplosions", &LandGameController::loadExplosions},
        {OnStart, "loadGenerators", &LandGameController::loadGenerators},
        {OnStart, "loadAdManager", &LandGameController::loadAdManager},
    };
    // Both passes walk the same table and skip the other pass's entries, so a step's place in the
    // table counts only among steps with the same "when".
    for (const LoadingStep& step : kLoadingSteps) {
        if (step.when != when) continue;
        try {
            (this->*step.run)();
        } catch (const std::exception& e) {
            failLoading(step.name, e.what(), TitleFor(e));
            return false;
        }
    }
    return true;
}

void LandGameController::onCreate() {
    // The launcher could not open or seed the saved game: that is the reason to give, not what
    // reading the unseeded save would fail on next.
    if (const auto& failure = StartupReport::Recorded()) {
        failLoading("start-up", failure->message, failure->title, true);
        return;
    }
    // A failed step leaves here with its error in _loadError, before the audio source and the
    // focus handler are set up.
    if (!runLoadingSteps(LoadingStep::When::OnCreate)) return;
    auto& source = gameObject().addComponent<engine::AudioSource>();
    // playerWonAction plays the win clip through this source, which has to be heard even while the
    // audio listener is paused.
    source.ignoreListenerPause = true;
    _unPausedMainAudioSource.reset(&source);
    engine().focusLost.add({this, &LandGameController::focusLostAction});
}

void LandGameController::loadExplosions() {
    Environment::Controllers::ExplosionController::LoadExplosions(resources(), Globals::LandGameExplosions);
}

// Turns the saved choice of car into templates without creating anything in the scene. Game type 1
// gives the car's id and, through its main gun, the gun's id; for car 3 with gun 2 the paths are
// LandgamePlayersUrl() followed by "3" and by "3/guns/2". What comes back points at templates, so
// loadMainPlayer must instantiate them before use.
LandGameController::ChosenCar LandGameController::FindChosenCar(engine::Resources& resources) {
    ChosenCar chosen;
    chosen.gameType = Globals::GetGameTypeRepository()->GetById(1);
    const auto& gameType = chosen.gameType;
    if (!gameType) throw LoadingError("the saved game has no game type 1");
    // The revive price, the gifts and the total distance are computed from the level; at level 0
    // the price and both gifts would come out as 0.
    if (gameType->Level < 1)
        throw LoadingError("the saved game is at level " + std::to_string(gameType->Level) +
                           ", but levels start at 1");

    const std::string carPath = Globals::LandgamePlayersUrl() + std::to_string(gameType->MainPlayerId);
    // The first object found there is the car.
    const std::vector<engine::GameObject*> templates = resources.loadAll(carPath);
    // An empty folder and a first template without IPlayer both end as null here; the message
    // below tells the two apart.
    chosen.car = templates.empty() ? nullptr : templates.front()->getComponent<Objects::IPlayer>();
    if (chosen.car == nullptr)
        throw LoadingError("there is no car template at \"" + carPath + "\": " +
                           (templates.empty()
                                ? ContentFiles::NoComponent(resources, carPath, "PlayerCar")
                                : "the first template there, " + templates.front()->contentFile() +
                                      ", has no PlayerCar component"));
    // The gun's id lies two links deep in the saved entity, so both links are tested before the
    // path is built from it.
    if (!gameType->MainPlayer || !gameType->MainPlayer->MainGun)
        throw LoadingError("the chosen car has no gun in the saved game");
    const std::string gunPath = carPath + "/guns/" + std::to_string(gameType->MainPlayer->MainGun->Id);
    chosen.gun = resources.load(gunPath);
    if (chosen.gun == nullptr)
        throw LoadingError("there is no gun template at \"" + gunPath +
                           "\": " + ContentFiles::NoComponent(resources, gunPath, "gun"));
    return chosen;
}

// Creates the car and its gun from the chosen templates and hooks the car's killed, won and finish
// events to this controller. The other steps take the car from _player, so this one has to come
// first.
void LandGameController::loadMainPlayer() {
    _gameTypeRepository = Globals::GetGameTypeRepository();
    const ChosenCar chosen = FindChosenCar(resources());
    _gameTypeEntity = chosen.gameType;
    engine::GameObject& car = engine().instantiate(*chosen.car->GetGameObject());
    // Fetched again from the new object: chosen.car belongs to the template, and changes made
    // there would not reach the car on the road.
    auto* player = car.getComponent<Objects::IPlayer>();
    _player.reset(player);
    player->GameFactory(this);
    player->PositionIndex(2);
    player->AddKilledAction({this, &LandGameController::playerKilledAction});
    player->AddWonAction({this, &LandGameController::playerWonAction});
    player->AddFinishAction({this, &LandGameController::gameFinishedAction});
    // The gun is created under the car's transform, so it moves with the car.
    engine().instantiate(*chosen.gun, &car.transform());
    // onFixedUpdate measures the distance driven from this point.
    _startPosition = car.transform().position();
}

void LandGameController::loadIterators() {
    engine::GameObject& o = findTagged("laneController");
    auto& lanes = requireComponent<Controllers::ILanesController>(o, "lanes controller");
    _lanesController.reset(&lanes);
    auto& bind = requireComponent<Helpers::IPlayerDistanceBind>(o, "lanes controller binding");
    // The binding is given its controller before BindWithPlayer is called; loadEndController and
    // loadDestructionController keep the same order.
    bind.GameController(this);
    _laneIteratorFactory.Data = lanes.Lanes();
    bind.BindWithPlayer();
}

void LandGameController::loadGui() {
    const auto guis =
        resources().loadAll<Controllers::GuiControllers::IGuiMainController>("LandGame/Controllers");
    if (guis.empty())
        throw LoadingError(
            "there is no in-game GUI under \"LandGame/Controllers\": " +
            ContentFiles::NoComponent(resources(), "LandGame/Controllers", "GuiMainController"));
    // The loader hands back an interface pointer, which gives no way to the object to instantiate.
    // The cast goes across to engine::Component and yields null if the implementation is not a
    // component. If several GUIs are found, the first is used.
    auto* templateComponent = dynamic_cast<engine::Component*>(guis.front());
    if (templateComponent == nullptr) throw LoadingError("the in-game GUI is not a scene component");
    engine::GameObject& gui = engine().instantiate(templateComponent->gameObject());
    auto* controller = gui.getComponent<Controllers::GuiControllers::IGuiMainController>();
    _guiController.reset(controller);
    controller->GameFactory(this);
}

void LandGameController::addEventHandlersForGui() {
    // Dereferenced without a test: loadGui either has set the controller or has thrown, in which
    // case this step is not reached.
    IGuiMainController& gui = *_guiController;
    gui.AddStartBtnAction({this, &LandGameController::startBtnClickedEventHandler});
    gui.AddPauseBtnAction({this, &LandGameController::pauseBtnClickedEventHandler});
    gui.AddResumeBtnAction({this, &LandGameController::resumeBtnClickedEventHandler});
    gui.AddFreeReviveBtnAction({this, &LandGameController::freeReviveBtnClickedEventHandler});
    gui.AddAdReviveBtnAction({this, &LandGameController::adReviveBtnClickedEventHandler});
    gui.AddCoinReviveBtnAction({this, &LandGameController::coinReviveBtnClickedEventHandler});
    gui.AddNextLevelBtnAction({this, &LandGameController::nextLevelBtnClickedEventHandler});
    gui.AddRestartBtnAction({this, &LandGameController::restartBtnClicked});
    gui.AddCloseMenuBtnAction({this, &LandGameController::menuClosedAction});
    gui.AddMenuBtnAction({this, &LandGameController::menuBtnAction});
    gui.AddShoppingBtnAction({this, &LandGameController::shoppingClickedAction});
    gui.AddMenuRestartBtnAction({this, &LandGameController::restartBtnClicked});
    gui.AddMenuShareBtnAction({this, &LandGameController::shareBtnClicked});
    gui.AddMenuReviewBtnAction({this, &LandGameController::reviewBtnAction});
    gui.AddAudioBtnAction({this, &LandGameController::audioBtnAction});
    gui.AddMenuExitBtnAction({this, &LandGameController::exitBtnAction});
}

void LandGameController::loadCameraController() {
    engine::GameObject& o = findTagged("MainCamera");
    auto& camera = requireComponent<Controllers::ICameraController>(o, "camera controller");
    _cameraController.reset(&camera);
    camera.GameFactory(this);
    camera.Player(_player.get());
}

void LandGameController::loadSceneController() {
    engine::GameObject& o = findTagged("sceneController");
    auto& scenes = requireComponent<Controllers::ISceneController>(o, "scene controller");
    scenes.Player(_player.get());
    scenes.GameFactory(this);
    scenes.ScenesPath(Globals::LandGameScenesUrl());
    scenes.UpdatingRate(kSceneUpdatingRate);
    // Started last, once the player, the controller, the scenes path and the rate are in place for
    // the timer to work with.
    scenes.StartUpdatingTimer();
}

void LandGameController::loadEndController() {
    engine::GameObject& o = findTagged("endController");
    auto& end = requireComponent<Controllers::IEndController>(o, "end controller");
    _endController.reset(&end);
    end.GameController(this);
    end.BindWithPlayer();
}

void LandGameController::loadDestructionController() {
    engine::GameObject& o = findTagged("destructionController");
    auto& destruction = requireComponent<Helpers::IPlayerDistanceBind>(o, "destruction controller");
    _destructionController.reset(&destruction);
    destruction.GameController(this);
    destruction.BindWithPlayer();
}

void LandGameController::loadAudioController() {
    engine::GameObject& o = findTagged("audioController");
    auto& audio = requireComponent<Controllers::IAudioController>(o, "audio controller");
    _audioController.reset(&audio);
    audio.LoadAudioSettings();
}

void LandGameController::onStart() {
    // The start steps run only if creation left no error. If one of them fails, the totals below
    // are not set either.
    if (!_loadError.empty() || !runLoadingSteps(LoadingStep::When::OnStart)) return;
    const int level = Level();
    // Grows by 10000 a level up to level 6: level 1 gives 50009, level 3 gives 70009, and level 6
    // and above give 100009.
    _totalDistance = std::min(level, 6) * 10000 + 40009;
    _distanceChangedObservable.raise(_walkingDistance, _totalDistance);
    // Both rewards are fixed here for the whole run, so gameFinishedAction pays for the level that
    // was played. Level 3 gives 1500 for winning and 7500 as the free or ad gift.
    _wonGift = CoreLayer::Helpers::SaturatedProduct(level, 500);
    _freeOrAdGift = CoreLayer::Helpers::SaturatedProduct(level, 2500);
    // The level opens standing still; startBtnClickedEventHandler lifts this pause.
    pause();
    resources().releaseUnused();
}

void LandGameController::loadGenerators() {
    using namespace CoreLayer::Generators;
    const int level = _gameTypeEntity->Level;
    // The main generator comes first because the other four take a pointer to it. If the lanes
    // step stored no list, it gets an empty one.
    auto main = std::make_unique<MainGenerator>(
        _laneIteratorFactory.Data.value_or(std::vector<engine::Ref<Objects::ILane>>{}), this);
    main->StartListening();
    // Taken before the move, which empties "main" but leaves the generator at the same address.
    // _mainGenerator owns it from then on and has to keep it for as long as the others use the
    // pointer.
    MainGenerator* mainRaw = main.get();
    _mainGenerator = std::move(main);

    const std::string carGifts =
        Globals::LandgamePlayersUrl() + std::to_string(_gameTypeEntity->MainPlayerId) + "/gifts";
    _giftGenerator = std::make_unique<GiftGenerator>("", carGifts, this, _guiController->GuiGiftController(),
                                                     mainRaw, level);
    _giftGenerator->StartGenerating();
    _enemyGenerator = std::make_unique<EnemyGenerator>(Globals::LandGameEnemiesUrl(), this, mainRaw, level);
    _enemyGenerator->StartGenerating();
    _fightingEnemyGenerator =
        std::make_unique<FightingEnemyGenerator>(Globals::LandGameFightingEnemiesUrl(), this, mainRaw, level);
    _fightingEnemyGenerator->StartGenerating();
    _barrierGenerator = std::make_unique<BarrierGenerator>(
        Globals::LandGameBarriersUrl(), Globals::LandGameHugeBarriersUrl(), this, mainRaw, level);
    _barrierGenerator->StartGenerating();
}

void LandGameController::loadAdManager() {
    engine::GameObject& o = findTagged("adManager");
    auto& ads = requireComponent<Controllers::IAdManager>(o, "ad manager");
    _adManager.reset(&ads);
    ads.ShowBanner(engine::Action::noop());
    // PlayingCount goes up with the next-level button, while a restart leaves it alone. At 1 or
    // below the level opens without a full-screen ad.
    if (Globals::PlayingCount > 1) showInterstitial();
}

// ---- Every physics step ----

void LandGameController::onFixedUpdate() {
    IPlayer* player = _player.get();
    // The car can exist although a later loading step failed, so the error is tested as well as
    // the car.
    if (player == nullptr || !_loadError.empty()) return;
    const glm::vec3 now = player->GetGameObject()->transform().position();
    // This is the straight line from the start, not the length of the path, with the fraction cut
    // off: 3 to the side and 4 ahead makes 5, and 12.9 counts as 12.
    _walkingDistance = CoreLayer::Helpers::TruncatedToInt(glm::distance(_startPosition, now));
    _distanceChangedObservable.raise(_walkingDistance, _totalDistance);
}

// ---- Car events ----

// Two kill contacts in one physics step (two barriers, a barrier and the last hit) are one death.
void LandGameController::playerKilledAction() {
    if (_carDown) return;
    // Stays set until revive() clears it. A rewarded video checks it too, to learn whether there
    // is still a car to bring back.
    _carDown = true;
    const bool adsRemoved = SettingsUpdateService::GetInstance().IsAdsRemoved();
    // Counted before the raise, so the listeners and the later coin price both include this death.
    ++_reviveNumber;
    _playerKilledObservable.raise(_reviveNumber, adsRemoved, ReviveCost());
    pause();
}

// Plays the clip if there is one and tells the listeners. The level and the coins are left alone
// here; gameFinishedAction writes them.
void LandGameController::playerWonAction() {
    if (auto* source = _unPausedMainAudioSource.get(); source != nullptr && PlayerWonClip)
        source->playOneShot(PlayerWonClip.value);
    _playerWonObservable.raise();
}

// A second finish event must not raise the level again.
void LandGameController::gameFinishedAction() {
    if (_finished) return;
    _finished = true;
    pause();
    const bool adsRemoved = SettingsUpdateService::GetInstance().IsAdsRemoved();
    // Read before FinishLevel, which is given the following level: playing level 3 saves level 4.
    // At that level the run earns 1500 coins, or 1500 + 7500 = 9000 with ads removed.
    const int level = Level();
    // The next level and the reward it pays at once (the won coins, and with ads removed the free
    // ones) land together; the finish screen then counts them up without writing them again.
    const int earned = CoreLayer::Helpers::SaturatedSum(_wonGift, adsRemoved ? _freeOrAdGift : 0);
    GameTypeUpdateService::GetInstance(1).FinishLevel(CoreLayer::Helpers::SaturatedSum(level, 1), earned);
    SaveKeeping::LevelEnded();
    _gameFinishedObservable.raise(adsRemoved, _wonGift, _freeOrAdGift);
}

// ---- Pause, resume, revive ----

// Every pause is a resting point: the coins are written exactly (driving writes them lazily).
void LandGameController::pause() {
    // Cleared on each pause, so that an ad closing later cannot lift a pause made for another
    // reason. interstitialOpened therefore has to set the flag after its call to pause().
    _pausedForInterstitial = false;
    engine::Time::setTimeScale(0);
    if (auto* audio = _audioController.get()) audio->Pause();
    SettingsUpdateService::FlushCoinsIfLoaded();
    SaveKeeping::RestingPoint();
}

void LandGameController::resume() {
    // Once the run moves again there is no ad pause left to lift, so a close callback arriving
    // after this does nothing.
    _pausedForInterstitial = false;
    engine::Time::setTimeScale(1);
    if (auto* audio = _audioController.get()) audio->Resume();
}

// Clears the road of the opponent kinds marked for it, then brings the car back and lowers
// _carDown, so that the next kill counts as a new death. Listeners are told last, when the car and
// the flag are already in their new state. The time scale is not set here.
void LandGameController::revive() {
    using CoreLayer::Helpers::OpponentKind;
    for (const std::string& tag :
         CoreLayer::Helpers::OpponentKinds::table().tagsWhere(&OpponentKind::clearedOnRevive)) {
        // The tag may sit on a child, so the object is destroyed from its root and nothing of it
        // stays behind.
        for (engine::GameObject* o : engine().findAllWithTag(tag))
            engine().destroy(&o->root());
    }
    if (IPlayer* player = _player.get()) player->Revive();
    _carDown = false;
    _playerRevivedeObservable.raise();
}

void LandGameController::loadScene(const std::string& name) {
    auto& e = engine();
    // Tested before leaveRun, so that a scene missing from the build neither pays out the rewards
    // nor ends the run.
    if (!e.canLoadScene(name)) {
        engine::log().warn("there is no scene named '{}' in this build; staying here", name);
        return;
    }
    leaveRun();
    e.loadScene(name);
}

// Settles the run before a scene change or a quit. The finish screen pays first and the flush
// follows, so that coins paid at this point are part of what gets written. Without a GUI or a
// finish controller only the flush is done.
void LandGameController::leaveRun() {
    if (auto* gui = _guiController.get())
        if (auto* finish = gui->GuiFinishController()) finish->PayEarnedRewards();
    SettingsUpdateService::FlushCoinsIfLoaded();
}

void LandGameController::onDestroy() {
    // Covers a teardown that did not come through leaveRun, such as a scene closed from elsewhere.
    SettingsUpdateService::FlushCoinsIfLoaded();
}

// Writes the progress while the game still can, but unlike pause() leaves the time scale and the
// audio as they are.
void LandGameController::focusLostAction() {
    SettingsUpdateService::FlushCoinsIfLoaded();
    SaveKeeping::RestingPoint();
}

// ---- Interstitials ----

// A full-screen ad asked for at pause or menu close may only open after the player resumed; it
// then covers the road and takes the keys, so the run waits for it to close.
void LandGameController::showInterstitial() {
    if (auto* ads = _adManager.get())
        ads->ShowInterstitial({this, &LandGameController::interstitialOpened},
                              {this, &LandGameController::interstitialClosed});
}

void LandGameController::interstitialOpened() {
    // Time scale 0 means the run already stands still, for example at the pause menu or after a
    // death. The flag then stays down, and closing the ad leaves that pause in place.
    if (engine::Time::timeScale() <= 0) return;
    pause();
    // Set after pause(), which clears it; the other way round the run would stay paused once the
    // ad closed.
    _pausedForInterstitial = true;
}

void LandGameController::interstitialClosed() {
    if (_pausedForInterstitial) resume();
}

// ---- Button handlers ----

void LandGameController::startBtnClickedEventHandler() {
    resume();
    if (IPlayer* player = _player.get()) player->Move(kStartMoveSeconds);
}

void LandGameController::pauseBtnClickedEventHandler() {
    pause();
    showInterstitial();
}

void LandGameController::resumeBtnClickedEventHandler() {
    resume();
}

void LandGameController::freeReviveBtnClickedEventHandler() {
    revive();
}

void LandGameController::adReviveBtnClickedEventHandler() {
    // Notes which death the video was asked for, to be compared in rewardVideoRewarded. Of the
    // three callbacks only the reward does something.
    _adReviveDeath = _reviveNumber;
    if (auto* ads = _adManager.get())
        ads->ShowRewardVideo(engine::Action::noop(), engine::Action::noop(),
                             {this, &LandGameController::rewardVideoRewarded});
}

// The video may end long after it was asked for: the reward revives only the death it was asked
// for, while that car is still down. After a coin revive, a restart or a later death it changes
// nothing.
void LandGameController::rewardVideoRewarded() {
    // If the video was asked for at death 2, the player then revived with coins and died again,
    // _reviveNumber is 3 and the late reward is ignored. If the car is still driving after that
    // coin revive, _carDown is false and it is ignored as well.
    if (!_carDown || _adReviveDeath != _reviveNumber) return;
    revive();
}

void LandGameController::coinReviveBtnClickedEventHandler() {
    const int coins = SettingsUpdateService::GetInstance().GetCoinsCounter();
    // Each further death in the run makes the revive dearer: the second death at level 3 costs 2 *
    // 3 * 1000 = 6000. Having exactly that many coins is enough.
    const int price = CoreLayer::Helpers::SaturatedProduct(_reviveNumber, Level(), 1000);
    if (coins < price) {
        CoreLayer::Helpers::AndroidHelper::ShowAndroidToastMessage(services(), "No Enugh Coins");
        return;
    }
    // Paid before the revive, so the listeners of the revive event already find the reduced coin
    // count.
    DecreaseCoinsCounter(price);
    revive();
}

void LandGameController::nextLevelBtnClickedEventHandler() {
    // Raised before the scene loads, because loadAdManager reads it when the next run starts. The
    // scene is "level_1" for every level; what differs comes from the saved level.
    Globals::PlayingCount += 1;
    loadScene("level_1");
}

void LandGameController::restartBtnClicked() {
    loadScene("level_1");
}

void LandGameController::menuClosedAction() {
    showInterstitial();
}

void LandGameController::menuBtnAction() {
    pause();
}

void LandGameController::shoppingClickedAction() {
    loadScene("shopping");
}

void LandGameController::shareBtnClicked() {
    CoreLayer::Helpers::AndroidHelper::showShareText(services());
}

void LandGameController::reviewBtnAction() {
    CoreLayer::Helpers::AndroidHelper::ShowRateWindow(services());
}

void LandGameController::audioBtnAction() {
    if (auto* audio = _audioController.get()) audio->ToggleVolume();
}

// Null until loadGenerators has created the generator, since a dynamic_cast of a null pointer
// gives null; callers have to test for it.
const CoreLayer::Generators::GiftGenerator* LandGameController::Gifts() const {
    return dynamic_cast<const CoreLayer::Generators::GiftGenerator*>(_giftGenerator.get());
}

void LandGameController::exitBtnAction() {
    // Rewards and coins are settled before the quit is requested, while the GUI is still there to
    // pay them.
    leaveRun();
    services().requestQuit();
}

} // namespace Structure::ServiceLayer::LandGame::SharedControllers
