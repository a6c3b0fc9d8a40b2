// A whole level of the real road with enemies on it: the bot at the controls shoots enemy cars
// down with the car's gun and collects the coins they leave.
#include "App.h"
#include "EngineFixture.h"
#include "GameRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <sstream>
#include <string>

namespace {

TEST(FightRun, TheBotShootsEnemiesDownWithTheCarsGunAndCollectsTheirCoins) {
    testing_support::TempDir data;
    app::AppOptions o;
    o.headless = true;
    o.autoplay = true;
    o.levels = 1;
    o.seed = 5;
    o.dataDir = data.path().string();
    const testing_support::GameRun run = testing_support::runGame(o);
    EXPECT_EQ(run.code, 0) << run.out << run.err;

    nlohmann::json level;
    std::istringstream in(run.out);
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.contains("result")) level = j;
    }
    ASSERT_TRUE(level.is_object()) << run.out;
    ASSERT_TRUE(level.contains("enemiesDestroyed") && level.contains("shotsFired") &&
                level.contains("damageTaken"))
        << level.dump();
    EXPECT_GT(level["shotsFired"].get<long long>(), 0) << "the car's gun fired";
    EXPECT_GT(level["enemiesDestroyed"].value("enemyCar", 0), 0) << level.dump();
    // Coins only come from enemies shot down while driving (the finish rewards come after).
    EXPECT_GT(level["coinsWhileDriving"].get<int>(), 0) << level.dump();
    // The enemies' guns were firing back.
    EXPECT_GT(level["cloned"].value("enemyProjectile", 0), 0) << level.dump();
}

} // namespace
