/*
 * Connects the GUI's sub-controllers to one shared GuiModel and to this component, then turns game
 * events into texts and screen changes. onCreate fills in the references and links them;
 * GameFactory stores the game controller and subscribes to its lists; onStart needs that pointer,
 * so GameFactory must be called first for the screens to run. From then on distance and coin
 * events write straight into the model's widgets, while death, revival and victory each build a
 * state and pass it to SetState. The Add and Remove methods hold nothing here and hand the action
 * on to the sub-controller that owns the list.
 */
#include "Structure/TopLayer/Controllers/GuiControllers/GuiMainController.h"

#include "Structure/ContentFiles.h"
#include "Structure/CoreLayer/DatabaseServices/SettingsUpdateService.h"
#include "Structure/Globals.h"
#include "Structure/TopLayer/Controllers/GuiControllers/ChildText.h"
#include "Structure/TopLayer/Controllers/GuiControllers/FailedState.h"
#include "Structure/TopLayer/Controllers/GuiControllers/FinishedState.h"
#include "Structure/TopLayer/Controllers/GuiControllers/InitialState.h"
#include "Structure/TopLayer/Controllers/GuiControllers/PauseState.h"
#include "Structure/TopLayer/Controllers/GuiControllers/StartingState.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/Widgets.h"

#include <stdexcept>
#include <string>

namespace Structure::TopLayer::Controllers::GuiControllers {

using CoreLayer::DatabaseServices::SettingsUpdateService;

// The reference is resolved again on each call, so nothing is cached that could go stale. With the
// gift controller missing, the text reads "GuiMainController on <object>: guiGiftController is not
// set in the GUI template".
template <class T>
T& GuiMainController::required(const engine::Ref<T>& ref, const char* name) const {
    if (T* t = ref.get()) return *t;
    throw std::logic_error("GuiMainController on " + Structure::ContentFiles::Object(gameObject()) + ": " +
                           name + " is not set in the GUI template");
}

// Runs in three steps: find the model, fill the references that are still empty, then link
// everything. A reference the template has set is kept. The model, gift, revive, finish, loading
// and menu controllers must exist by the end of the lookup or this throws; the player controller
// may stay unset.
void GuiMainController::onCreate() {
    _model.reset(getComponent<CoreLayer::Models::GuiModel>());
    // Sub-controllers the template leaves unset are taken from the GUI object itself.
    if (!guiGiftController) guiGiftController.reset(getComponent<GuiControllers::GuiGiftController>());
    if (!guiReviveController) guiReviveController.reset(getComponent<GuiControllers::GuiReviveController>());
    if (!guiMenuController) guiMenuController.reset(getComponent<GuiControllers::GuiMenuController>());
    if (!guiFinishController) guiFinishController.reset(getComponent<GuiControllers::GuiFinishController>());
    // Unlike the other sub-controllers, this one is searched for through the children as well, so
    // it may sit deeper in the GUI hierarchy.
    if (!guiPlayerController)
        guiPlayerController.reset(getComponentInChildren<GuiControllers::GuiPlayerController>());
    if (!guiLoadingController)
        guiLoadingController.reset(getComponent<GuiControllers::GuiLoadingController>());

    // Checked before the first link is made, so a GUI without a model throws here and no
    // sub-controller is handed a null model.
    CoreLayer::Models::GuiModel* model = &required(_model, "the GuiModel");
    auto& gift = required(guiGiftController, "guiGiftController");
    gift.GuiModel(model);
    gift.GuiController(this);
    required(guiReviveController, "guiReviveController").GuiModel(model);
    auto& finish = required(guiFinishController, "guiFinishController");
    finish.GuiMainController(this);
    finish.GuiModel(model);
    auto& loading = required(guiLoadingController, "guiLoadingController");
    loading.GuiModel(model);
    loading.GuiMainController(this);
    // Before the game controller's audio handler, so the caption sees the volume before the toggle.
    required(guiMenuController, "guiMenuController")
        .AddAudioBtnAction({this, &GuiMainController::audioBtnAction});
    // Where the system ends apps (a phone), the game offers no Exit of its own.
    if (!services().canQuit)
        if (engine::Button* exit = model->MenuExitBtn.get()) exit->gameObject().setActive(false);
}

// Call this before onStart, which reads the level from the stored pointer and passes it on to the
// player controller. Null clears the pointer and subscribes to nothing.
void GuiMainController::GameFactory(IGameController* value) {
    _gameController.reset(value);
    if (value == nullptr) return;
    value->DistanceChangedObservable().add({this, &GuiMainController::updateDistance});
    value->CoinsChangedObservable().add({this, &GuiMainController::updateCoinsText});
    value->PlayerKilledObservable().add({this, &GuiMainController::playerKilled});
    value->GameFinishedObservable().add({this, &GuiMainController::playerWon});
    value->PlayerRevivedeObservable().add({this, &GuiMainController::playerRevivedAction});
}

void GuiMainController::onStart() {
    IGameController* game = _gameController.get();
    if (game == nullptr) {
        // Shown on its own (a preview): nothing to follow, the template keeps its authored look.
        engine::log().warn("GuiMainController on {}: no game controller was set; the screens do not run",
                           Structure::ContentFiles::Object(gameObject()));
        return;
    }
    // The level is written once here, as none of the subscribed events reports it. The texts are
    // filled before the first state starts, so its Start already finds them up to date.
    updateLevel(game->Level());
    // A missing player controller is tolerated. Its input routine checks for a null game on each
    // turn, so it may already be running when the game is handed over.
    if (auto* player = getComponentInChildren<GuiControllers::GuiPlayerController>())
        player->GameFactory(game);
    loadGameSettings();
    setInitialState();
}

void GuiMainController::setInitialState() {
    std::shared_ptr<IState> state;
    // With a count of 0 or 1 the StartingState is shown, from 2 on the InitialState.
    if (Globals::PlayingCount >= 2)
        state = std::make_shared<InitialState>();
    else
        state = std::make_shared<StartingState>();
    // The context has to be set first, because SetState calls Start at once. The event handlers
    // below keep the same order.
    state->SetContext(this);
    SetState(std::move(state));
}

// The order is finish, remember, replace, start. Going from A to B, A finishes, GetPreviousState()
// becomes A, GetState() becomes B, and only then does B start. Passing null finishes the current
// state and leaves none; the next call then has nothing to finish and keeps the previous state as
// it was.
void GuiMainController::SetState(std::shared_ptr<IState> state) {
    // The state being left may be the caller; it stays alive as the previous state.
    if (_currentState) {
        // While this runs, GetState() still returns the state being left and GetPreviousState()
        // the one before it.
        _currentState->FinishState();
        _previousState = _currentState;
    }
    _currentState = std::move(state);
    // Both getters already give their new values here, so a starting state can look up which one
    // it follows.
    if (_currentState) _currentState->Start();
}

void GuiMainController::ShowControlls(const std::vector<GuiControlls>& controlls) {
    required(_model, "the GuiModel").ShowControlls(controlls);
}

void GuiMainController::HideControlls(const std::vector<GuiControlls>& controlls) {
    required(_model, "the GuiModel").HideControlls(controlls);
    // Pause, menu, death, finish and focus loss all hide the steering buttons; a button held at
    // that moment ends its press silently, so without this the car would go on changing lanes
    // by itself after Resume.
    for (GuiControlls c : controlls) {
        if (c != GuiControlls::TurnLeftBtn && c != GuiControlls::TurnRightBtn) continue;
        // The player controller is optional here, so hiding controls also works in a GUI without
        // steering.
        if (GuiControllers::GuiPlayerController* player = guiPlayerController.get()) player->ResetControlls();
        // One reset clears both sides, so a list naming both steering buttons needs only the first
        // match.
        break;
    }
}

// ---- Lists owned by the sub-controllers ----

void GuiMainController::AddRestartBtnAction(const engine::Action& action) {
    // This and the forwards below throw while the sub-controller is unset. Before onCreate they
    // therefore work only for references the template itself provides.
    required(guiReviveController, "guiReviveController").AddRestartBtnAction(action);
}
void GuiMainController::RemoveRestartBtnAction(const engine::Action& action) {
    required(guiReviveController, "guiReviveController").RemoveRestartBtnAction(action);
}
void GuiMainController::AddFreeReviveBtnAction(const engine::Action& action) {
    required(guiReviveController, "guiReviveController").AddFreeReviveAction(action);
}
void GuiMainController::RemoveFreeReviveBtnAction(const engine::Action& action) {
    required(guiReviveController, "guiReviveController").RemoveFreeReviveAction(action);
}
void GuiMainController::AddAdReviveBtnAction(const engine::Action& action) {
    required(guiReviveController, "guiReviveController").AddAdsReviveAction(action);
}
void GuiMainController::RemoveAdReviveBtnAction(const engine::Action& action) {
    required(guiReviveController, "guiReviveController").RemoveAdsReviveAction(action);
}
void GuiMainController::AddCoinReviveBtnAction(const engine::Action& action) {
    required(guiReviveController, "guiReviveController").AddCoinsReviveAction(action);
}
void GuiMainController::RemoveCoinReviveBtnAction(const engine::Action& action) {
    required(guiReviveController, "guiReviveController").RemoveCoinsReviveAction(action);
}
void GuiMainController::AddNextLevelBtnAction(const engine::Action& action) {
    required(guiFinishController, "guiFinishController").AddNextLevelBtnAction(action);
}
void GuiMainController::RemoveNextLevelBtnAction(const engine::Action& action) {
    required(guiFinishController, "guiFinishController").RemoveNextLevelBtnAction(action);
}
void GuiMainController::AddMenuRestartBtnAction(const engine::Action& action) {
    // This is the restart button of the menu, with a list separate from the one behind
    // AddRestartBtnAction in the revive controller. A handler meant for both buttons must be added
    // to both.
    required(guiMenuController, "guiMenuController").AddRestartBtnAction(action);
}
void GuiMainController::RemoveMenuRestartBtnAction(const engine::Action& action) {
    required(guiMenuController, "guiMenuController").RemoveRestartBtnAction(action);
}
void GuiMainController::AddMenuShareBtnAction(const engine::Action& action) {
    required(guiMenuController, "guiMenuController").AddShareBtnAction(action);
}
void GuiMainController::RemoveMenuShareBtnAction(const engine::Action& action) {
    required(guiMenuController, "guiMenuController").RemoveShareBtnAction(action);
}
void GuiMainController::AddMenuReviewBtnAction(const engine::Action& action) {
    required(guiMenuController, "guiMenuController").AddReviewBtnAction(action);
}
void GuiMainController::RemoveMenuReviewBtnAction(const engine::Action& action) {
    required(guiMenuController, "guiMenuController").RemoveReviewBtnAction(action);
}
void GuiMainController::AddCloseMenuBtnAction(const engine::Action& action) {
    required(guiMenuController, "guiMenuController").AddCloseMenuBtnAction(action);
}
void GuiMainController::RemoveCloseMenuBtnAction(const engine::Action& action) {
    required(guiMenuController, "guiMenuController").RemoveCloseMenuBtnAction(action);
}
void GuiMainController::AddShoppingBtnAction(const engine::Action& action) {
    required(guiMenuController, "guiMenuController").AddShoppingBtnAction(action);
}
void GuiMainController::RemoveShoppingbtnAction(const engine::Action& action) {
    required(guiMenuController, "guiMenuController").RemoveShoppingBtnAction(action);
}
void GuiMainController::AddAudioBtnAction(const engine::Action& action) {
    // onCreate has already put audioBtnAction into this list, so a handler added later runs after
    // the caption has changed.
    required(guiMenuController, "guiMenuController").AddAudioBtnAction(action);
}
void GuiMainController::RemoveAudiobtnAction(const engine::Action& action) {
    required(guiMenuController, "guiMenuController").RemoveAudiobtnAction(action);
}
void GuiMainController::AddMenuExitBtnAction(const engine::Action& action) {
    // Handlers are accepted on every platform, but where the game may not quit
    // GuiMenuController::ExitEvent does not raise them.
    required(guiMenuController, "guiMenuController").AddExitBtnAction(action);
}
void GuiMainController::RemoveMenuExitBtnAction(const engine::Action& action) {
    required(guiMenuController, "guiMenuController").RemoveExitBtnAction(action);
}

// ---- Texts ----

void GuiMainController::updateLevel(int value) {
    // The inner call checks the model and the outer one the widget, so the exception names
    // whichever of the two is missing.
    required(required(_model, "the GuiModel").LevelText, "LevelText")
        .setText("Level " + std::to_string(value));
}

// The old value is part of the coins event's signature and is not needed for the text;
// loadGameSettings passes 0 for it.
void GuiMainController::updateCoinsText(int /*lastValue*/, int newValue) {
    required(required(_model, "the GuiModel").CoinsText, "CoinsText").setText(std::to_string(newValue));
}

// The division drops the remainder: a total of 5000 with 1234 walked leaves 3766 and shows 376.
// The last 9 units before the finish therefore already show 0.
void GuiMainController::updateDistance(int walkedDistance, int totalDistance) {
    // In 64 bits: a walked distance far below 0 must not overflow the difference.
    long long remaining = (static_cast<long long>(totalDistance) - walkedDistance) / 10;
    // Walking past the end gives a negative rest, for example 5000 - 5200 = -200, or -20 after the
    // division, which is shown as 0.
    if (remaining < 0) remaining = 0;
    required(required(_model, "the GuiModel").DistanceText, "DistanceText")
        .setText(std::to_string(remaining));
}

void GuiMainController::setAudioCaption(const char* caption) {
    // The button itself must exist, while a button without a caption is only logged, so pressing
    // it still reaches the other audio handlers.
    engine::Button& button = required(required(_model, "the GuiModel").AudioBtn, "AudioBtn");
    if (engine::Text* text = ChildText(&button))
        text->setText(caption);
    else
        engine::log().warn("GuiMainController on {}: the audio button has no caption text",
                           Structure::ContentFiles::Object(gameObject()));
}

void GuiMainController::loadGameSettings() {
    SettingsUpdateService& settings = SettingsUpdateService::GetInstance();
    // Coin events arrive only on a change, so the stored count is shown here to begin with.
    updateCoinsText(0, settings.GetCoinsCounter());
    setAudioCaption(settings.GetAudioVolume() > 0 ? "Mute Audio" : "Un Mute Audio");
}

// The captions are the other way round from loadGameSettings because the volume read here is the
// one before the press takes effect. With a volume above 0 the press is about to mute, so the next
// press will unmute and the caption becomes "Un Mute Audio".
void GuiMainController::audioBtnAction() {
    setAudioCaption(SettingsUpdateService::GetInstance().GetAudioVolume() > 0 ? "Un Mute Audio"
                                                                              : "Mute Audio");
}

// ---- The game controller's events ----

void GuiMainController::playerKilled(int reviveCount, bool adsRemoved, int costPerRevive) {
    // The buttons are chosen before FailedState starts. If the revive controller is missing, this
    // throws and the current state stays in place.
    required(guiReviveController, "guiReviveController")
        .ShowRequiredBtns(reviveCount, adsRemoved, costPerRevive);
    auto state = std::make_shared<FailedState>();
    state->SetContext(this);
    SetState(std::move(state));
}

// A steering button held at the moment of death never reported its release (the button was
// hidden), so the flags are cleared here.
void GuiMainController::playerRevivedAction() {
    // A revived player lands in the pause screen, not directly back in the run.
    auto state = std::make_shared<PauseState>();
    state->SetContext(this);
    SetState(std::move(state));
    // This is the one place that demands the player controller; onCreate, onStart and
    // HideControlls get by without it.
    auto& player = required(guiPlayerController, "guiPlayerController");
    player.isRightBtnDown = false;
    player.isLeftBtnDown = false;
    player.isLeftBtnOverride = false;
    player.isRightBtnOverride = false;
}

void GuiMainController::playerWon(bool adsRemoved, int wonGift, int freeOrAdsGift) {
    // DistanceText is not a steering button, so this call leaves the player's input alone.
    HideControlls({GuiControlls::DistanceText});
    auto state = std::make_shared<FinishedState>();
    state->SetContext(this);
    SetState(std::move(state));
    // Runs after FinishedState has started, so what it shows is applied on top of the state's own
    // changes. playerKilled uses the opposite order.
    required(guiFinishController, "guiFinishController")
        .ShowFinishScenario(adsRemoved, wonGift, freeOrAdsGift);
}

// Lists only the references a template may set. The model and the game controller are left out
// because onCreate and GameFactory supply them.
void GuiMainController::describe(engine::FieldVisitor& v) {
    v.field("guiGiftController", guiGiftController);
    v.field("guiReviveController", guiReviveController);
    v.field("guiMenuController", guiMenuController);
    v.field("guiFinishController", guiFinishController);
    v.field("guiPlayerController", guiPlayerController);
    v.field("guiLoadingController", guiLoadingController);
}

// Registers the four handlers whose lists live in this class; the menu panel's buttons are
// registered with GuiMenuController.
void registerGuiMainController(engine::ComponentRegistry& types) {
    types.add<GuiMainController>("GuiMainController",
                                 {{"StartBtnClicked", &GuiMainController::StartBtnClicked},
                                  {"PauseBtnClicked", &GuiMainController::PauseBtnClicked},
                                  {"ResumeBtnClicked", &GuiMainController::ResumeBtnClicked},
                                  {"MenuBtnClicked", &GuiMainController::MenuBtnClicked}});
}

} // namespace Structure::TopLayer::Controllers::GuiControllers
