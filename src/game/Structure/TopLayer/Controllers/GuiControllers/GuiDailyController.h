#pragma once
// The daily road on the start screen: a button (under the start button, so it shows exactly when
// the start screen does) that reloads the level on today's road, or back on the player's own road
// when the daily road is on, and a line with the best distance driven on today's road.
//
// While a daily run is on it follows the distance driven and keeps the furthest as the day's best
// whenever the run comes to rest (death, finish, focus loss, leaving the scene). A daily run
// stays daily through restarts; the next level and the shop leave it.
//
// It lives on the in-game GUI's root object. As the GUI is cloned it seeds the road of a daily
// run, before the level's first random draw (see DailyRoad).

#include "Structure/CoreLayer/Interfaces/Controllers/IGameController.h"

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Widgets.h"

namespace Structure::TopLayer::Controllers::GuiControllers {

class GuiDailyController : public engine::Component {
public:
    engine::Ref<engine::Button> DailyBtn;
    /// The button's caption: what a press does.
    engine::Ref<engine::Text> DailyCaption;
    /// The day's best distance, in the tenths the distance text counts in.
    engine::Ref<engine::Text> DailyBestText;

    /// Button handler: today's road, or back to the player's own road.
    void DailyBtnClicked();

    /// The furthest distance driven in this daily run (0 when none is on).
    [[nodiscard]] int RunBest() const { return _runBest; }

    void describe(engine::FieldVisitor& v) override;
    void onCreate() override;
    void onStart() override;
    void onDestroy() override;

private:
    void distanceChanged(int walked, int total);
    void playerKilled(int reviveCount, bool adsRemoved, int costPerRevive);
    void gameFinished(bool adsRemoved, int wonGift, int freeOrAdsGift);
    void leaveDaily();
    /// Keeps the run's furthest distance as the day's best if it beats it, and shows the best.
    void keepBest();
    void showTexts();

    engine::Ref<CoreLayer::Interfaces::Controllers::IGameController> _gameController;
    bool _daily = false;
    bool _reloading = false;
    int _runBest = 0;
};

} // namespace Structure::TopLayer::Controllers::GuiControllers
