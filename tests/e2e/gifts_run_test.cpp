// The real level_1 with the bot at the controls: whenever no gift works, the bar is filled (a
// hundred coins, as a good run of enemy kills would give), so that every kind of car gift is given
// on the real road, among the real enemies, and ends; the bot's level line reports them by kind.

#include "LevelSceneFixture.h"

#include "Autoplay.h"

#include "Structure/CoreLayer/Generators/GiftGenerator.h"

#include "engine/Random.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <set>
#include <string>

namespace {

using namespace controller_test;

class GiftsRun : public LevelSceneFixture {};

TEST_F(GiftsRun, EveryKindOfGiftIsGivenAndEndsOnTheRealRoad) {
    engine::Random::seed(5);
    Load();
    // A speed gift shortens a level, so the seven may take more than one.
    app::Autoplay::Options options;
    options.levels = 3;
    app::Autoplay bot(*engine_, options);
    const std::set<std::string> kinds{"CarSpeedArrowGift",    "CarSpeedFireGift",    "CarSpeedWingsGift",
                                      "CarFightingWingsGift", "CarMissileBatryGift", "CarRotatorGunsGift",
                                      "CarTowGunsGift"};
    std::set<std::string> ended; // over the levels played
    long long frames = 0;
    bool driving = false;
    while (bot.afterFrame() && frames < 60 * 1200) {
        engine_->frame(1.0 / 60.0);
        ++frames;
        auto* game = engine_->findObjectOfType<LandGameController>();
        if (game == nullptr || game->Gifts() == nullptr) continue;
        const auto& tally = game->Gifts()->Tally();
        for (const auto& [kind, n] : tally.finished)
            if (n > 0) ended.insert(kind);
        if (ended == kinds) break;
        // Once the car drives, and while no gift works, fill the bar.
        driving = driving || (game->Player() != nullptr && game->Player()->CurrentSpeed() > 0);
        if (driving && game->Gifts()->ActiveGift() == nullptr && engine::Time::timeScale() > 0 &&
            frames % 30 == 0)
            game->IncreaseCoinsCounter(100);
    }
    EXPECT_EQ(ended, kinds) << "after " << frames << " frames";
    EXPECT_EQ(engine_->hookErrors(), 0) << engine_->lastHookError();
    // The bot's line of each finished level reports the gifts by kind.
    for (const std::string& summary : bot.summaries()) {
        const auto line = nlohmann::json::parse(summary);
        ASSERT_TRUE(line.contains("gifts")) << summary;
        for (const auto& [kind, entry] : line["gifts"].items()) {
            EXPECT_TRUE(kinds.count(kind)) << kind;
            EXPECT_GE(entry["given"].get<int>(), entry["finished"].get<int>()) << summary;
            EXPECT_TRUE(entry["destroyed"].is_object()) << summary;
        }
    }
}

} // namespace
