#include "Structure/TopLayer/Controllers/GuiControllers/GuiDailyController.h"

#include "Structure/CoreLayer/Helpers/DailyRoad.h"
#include "Structure/CoreLayer/Interfaces/Controllers/GuiControllers/IGuiMainController.h"

#include "engine/Callback.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"

#include <algorithm>
#include <string>

namespace Structure::TopLayer::Controllers::GuiControllers {

void registerGuiDailyController(engine::ComponentRegistry& types) {
    types.add<GuiDailyController>("GuiDailyController",
                                  {{"DailyBtnClicked", &GuiDailyController::DailyBtnClicked}});
}

namespace {
constexpr const char* kLevelScene = "level_1";

using CoreLayer::Helpers::DailyRoad;
using CoreLayer::Interfaces::Controllers::GuiControllers::IGuiMainController;

/// A distance as the distance text counts it: tenths of the game's units.
std::string shown(int distance) {
    // Integer division drops the last digit: 1234 is shown as "123".
    return std::to_string(distance / 10);
}

/// A day as a player reads it: "24 Dec".
std::string dayShown(const std::string& day) {
    static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Text that is not a date is returned as it is, which keeps stoi and the month index below
    // from working on bad input.
    if (!DailyRoad::IsDate(day)) return day;
    // For "2024-03-05" the characters at 5 and 8 give month 3 and day 5; month - 1 picks "Mar" and
    // stoi drops the leading zero, so the result is "5 Mar".
    const int month = std::stoi(day.substr(5, 2));
    return std::to_string(std::stoi(day.substr(8, 2))) + " " + kMonths[month - 1];
}
} // namespace

void GuiDailyController::describe(engine::FieldVisitor& v) {
    v.field("DailyBtn", DailyBtn);
    v.field("DailyCaption", DailyCaption);
    v.field("DailyBestText", DailyBestText);
}

void GuiDailyController::onCreate() {
    // The GUI is cloned while the game controller builds the run, before the scenery, the
    // explosion pool and the generators draw: from here on the road follows the day alone.
    _daily = DailyRoad::SeedRoadIfActive();
    if (_daily) engine::log().info("the level plays the daily road of {}", DailyRoad::Day());
}

void GuiDailyController::onStart() {
    // On the player's own road nothing is subscribed, so _runBest stays 0 and only the texts are
    // set.
    if (_daily) {
        if (auto* gui = getComponent<IGuiMainController>()) {
            gui->AddNextLevelBtnAction({this, &GuiDailyController::leaveDaily});
            gui->AddShoppingBtnAction({this, &GuiDailyController::leaveDaily});
            if (auto* game = gui->GameFactory()) {
                _gameController.reset(game);
                game->DistanceChangedObservable().add({this, &GuiDailyController::distanceChanged});
                game->PlayerKilledObservable().add({this, &GuiDailyController::playerKilled});
                game->GameFinishedObservable().add({this, &GuiDailyController::gameFinished});
            }
        }
        engine().focusLost.add({this, &GuiDailyController::keepBest});
    }
    showTexts();
}

void GuiDailyController::onDestroy() {
    // Catches a run that is left without a death, a finish or a road switch.
    keepBest();
}

void GuiDailyController::DailyBtnClicked() {
    if (_reloading) return; // a second press before the reload would turn it back
    _reloading = true;
    if (_daily) {
        // The best is stored before End, while the daily road it belongs to is still on.
        keepBest();
        DailyRoad::End();
    } else {
        DailyRoad::Begin();
    }
    engine().loadScene(kLevelScene);
}

void GuiDailyController::distanceChanged(int walked, int total) {
    // The car rolls on a little past the finish line; the road is no longer than it is.
    _runBest = std::max(_runBest, total > 0 ? std::min(walked, total) : walked);
}

void GuiDailyController::playerKilled(int /*reviveCount*/, bool /*adsRemoved*/, int /*costPerRevive*/) {
    keepBest();
}

void GuiDailyController::gameFinished(bool /*adsRemoved*/, int /*wonGift*/, int /*freeOrAdsGift*/) {
    keepBest();
}

void GuiDailyController::leaveDaily() {
    keepBest();
    DailyRoad::End();
}

void GuiDailyController::keepBest() {
    // A run that has not moved yet is not recorded as a best.
    if (!_daily || _runBest <= 0) return;
    // Several events can call this for one run; the texts are rewritten only when RecordBest
    // returns true.
    if (DailyRoad::RecordBest(DailyRoad::Day(), _runBest)) showTexts();
}

void GuiDailyController::showTexts() {
    // A daily run shows the best of the day it is played for, while the player's own road
    // advertises today's. With day "2024-12-24" and a best of 1234, the daily line reads "Daily
    // road, 24 Dec · best 123".
    const std::string day = _daily ? DailyRoad::Day() : DailyRoad::Today();
    const auto best = DailyRoad::BestOf(day);
    // The caption names the road a press leads to, not the one being played.
    if (engine::Text* caption = DailyCaption.get()) caption->text = _daily ? "MY OWN ROAD" : "DAILY ROAD";
    if (engine::Text* line = DailyBestText.get()) {
        if (_daily)
            line->text =
                "Daily road, " + dayShown(day) + (best ? " \u00b7 best " + shown(*best) : std::string());
        else
            line->text = best ? "Today's best: " + shown(*best) : std::string("A new road every day");
    }
}

} // namespace Structure::TopLayer::Controllers::GuiControllers
