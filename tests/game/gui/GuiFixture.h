#pragma once
// The in-game GUI template as the game controller uses it: a fresh database with settings row 1,
// the content folder, a stand-in game controller with a car and an ad manager, the GUI cloned
// from "LandGame/Controllers" with its game controller set, and recording handlers on every button
// list, subscribed the way the game controller subscribes its own (before any state exists).

#include "DatabaseFixture.h"
#include "GameStandIns.h"

#include "Structure/CoreLayer/Entities/SettingsEntity.h"
#include "Structure/CoreLayer/Models/GuiModel.h"
#include "Structure/Globals.h"
#include "Structure/InfraStructureLayer/Database/RealmDatabase/SettingsRepositorySqlite.h"
#include "Structure/TopLayer/Controllers/GuiControllers/GuiMainController.h"

#include "engine/Engine.h"
#include "engine/Widgets.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace gui_test {

using game_support::HeldAdManager;
using game_support::StandInCar;
using game_support::StandInGameController;
using Structure::CoreLayer::Interfaces::Controllers::GuiControllers::GuiControlls;
using Structure::CoreLayer::Models::GuiModel;
using Structure::TopLayer::Controllers::GuiControllers::GuiMainController;

class GuiFixture : public game_support::DatabaseFixture {
protected:
    GuiFixture() {
        game_support::SqliteDataContext::createDataBase();
        engine_ = std::make_unique<engine::Engine>(engine::Engine::Options{ROADBLITZ_CONTENT_DIR});
        engine_->loadSceneText(R"({ "objects": [] })", "gui test");
    }
    ~GuiFixture() override { engine_.reset(); }

    /// Settings row 1; call before Build (the settings service reads the row once).
    void Settings(int audioVolume, bool adsRemoved, int coins) {
        settingsWritten_ = true;
        Structure::InfraStructureLayer::Database::RealmDatabase::SettingsRepositorySqlite().Add(
            std::make_shared<Structure::CoreLayer::Entities::SettingsEntity>(1, audioVolume, adsRemoved,
                                                                             coins, 0, 1));
    }

    /// Clones the GUI for a run of this level and runs its first frame.
    void Build(int level = 1) {
        if (!settingsWritten_) Settings(1, false, 0);
        engine::GameObject& car = engine_->createObject("Car");
        player_ = &car.addComponent<StandInCar>();
        engine::GameObject& controller = engine_->createObject("LandGameController");
        game_ = &controller.addComponent<StandInGameController>();
        ads_ = &controller.addComponent<HeldAdManager>();
        game_->player.reset(player_);
        game_->adManager.reset(ads_);
        game_->level = level;

        const auto guis =
            engine_->resources()
                .loadAll<Structure::CoreLayer::Interfaces::Controllers::GuiControllers::IGuiMainController>(
                    "LandGame/Controllers");
        ASSERT_FALSE(guis.empty()) << "no GUI template under LandGame/Controllers";
        auto* templateComponent = dynamic_cast<engine::Component*>(guis.front());
        ASSERT_NE(templateComponent, nullptr);
        engine::GameObject& clone = engine_->instantiate(templateComponent->gameObject());
        gui_ = clone.getComponent<GuiMainController>();
        ASSERT_NE(gui_, nullptr);
        gui_->GameFactory(game_);
        subscribeGameHandlers();
        frame();
    }

    void frame(double seconds = kFrame) { engine_->frame(seconds); }
    void frames(int n, double seconds = kFrame) {
        for (int i = 0; i < n; ++i)
            frame(seconds);
    }
    /// Frames until `seconds` of real time have passed.
    void runFor(double seconds, double step = kFrame) {
        const double end = engine_->clock().realTime + seconds - 1e-9;
        while (engine_->clock().realTime < end)
            frame(step);
    }

    GuiMainController& gui() { return *gui_; }
    GuiModel& model() { return *gui_->getComponent<GuiModel>(); }
    StandInGameController& game() { return *game_; }
    HeldAdManager& ads() { return *ads_; }
    StandInCar& player() { return *player_; }

    [[nodiscard]] bool visible(GuiControlls control) {
        engine::GameObject* o = model().controlObject(control);
        return o != nullptr && o->activeInHierarchy();
    }
    /// The controls of this list that show, in the list's order.
    [[nodiscard]] std::vector<GuiControlls> shown(const std::vector<GuiControlls>& controls) {
        std::vector<GuiControlls> out;
        for (GuiControlls c : controls)
            if (visible(c)) out.push_back(c);
        return out;
    }
    template <class State>
    [[nodiscard]] bool in() {
        return dynamic_cast<State*>(gui_->GetState().get()) != nullptr;
    }

    /// A tap as a finger makes it; a hidden button does nothing.
    static void tap(engine::Button& button) {
        button.press();
        button.release(true);
    }
    static void tap(const engine::Ref<engine::Button>& button) { tap(*button); }
    /// A tap through the input path, at the button's centre on screen: it reaches whatever lies
    /// on top there, and a failing handler is reported by the engine instead of escaping.
    void click(const engine::Ref<engine::Button>& button) {
        const glm::vec2 at = engine_->ui().screenRect(*button).center();
        engine_->queueInput({engine::InputKind::PointerDown, at, {}});
        engine_->queueInput({engine::InputKind::PointerUp, at, {}});
        frame();
    }
    /// The button's caption (its first text).
    static engine::Text& captionText(const engine::Ref<engine::Button>& button) {
        return *button->gameObject().getComponentInChildren<engine::Text>(true);
    }
    static std::string caption(const engine::Ref<engine::Button>& button) { return captionText(button).text; }

    /// How often the game controller's handler on each list ran.
    std::map<std::string, int> handled;
    /// Set for handlers that do more than count (a test plays the game controller's part).
    std::map<std::string, std::function<void()>> onHandled;

    static constexpr double kFrame = 1.0 / 60.0;
    std::unique_ptr<engine::Engine> engine_;

private:
    engine::Action recorder(const std::string& list) {
        return engine::Action::tracked(gui_, [this, list] {
            ++handled[list];
            if (auto it = onHandled.find(list); it != onHandled.end()) it->second();
        });
    }
    void subscribeGameHandlers() {
        GuiMainController& g = *gui_;
        g.AddStartBtnAction(recorder("start"));
        g.AddPauseBtnAction(recorder("pause"));
        g.AddResumeBtnAction(recorder("resume"));
        g.AddFreeReviveBtnAction(recorder("freeRevive"));
        g.AddAdReviveBtnAction(recorder("adRevive"));
        g.AddCoinReviveBtnAction(recorder("coinRevive"));
        g.AddNextLevelBtnAction(recorder("nextLevel"));
        g.AddRestartBtnAction(recorder("restart"));
        g.AddCloseMenuBtnAction(recorder("closeMenu"));
        g.AddMenuBtnAction(recorder("menu"));
        g.AddShoppingBtnAction(recorder("shop"));
        g.AddMenuRestartBtnAction(recorder("menuRestart"));
        g.AddMenuShareBtnAction(recorder("share"));
        g.AddMenuReviewBtnAction(recorder("review"));
        g.AddAudioBtnAction(recorder("audio"));
        g.AddMenuExitBtnAction(recorder("exit"));
    }

    bool settingsWritten_ = false;
    GuiMainController* gui_ = nullptr;
    StandInGameController* game_ = nullptr;
    HeldAdManager* ads_ = nullptr;
    StandInCar* player_ = nullptr;
};

} // namespace gui_test
