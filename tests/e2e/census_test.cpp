// What happens in real play, as the game counted it: the bot plays levels 1 to 3 of the shipped
// game, and the census of each level shows that the fights the game is made of take place (enemies
// shot down, fighting enemies catching the car and holding station, gun pairs and turrets firing,
// the car taking hits, gifts given and ended, rockets striking), and that nothing is taken off the
// road ahead of the car.
#include "App.h"
#include "EngineFixture.h"
#include "GameRun.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<nlohmann::json> LevelLines(const std::string& out) {
    std::vector<nlohmann::json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
        auto j = nlohmann::json::parse(line, nullptr, false);
        if (!j.is_discarded() && j.contains("result")) lines.push_back(j);
    }
    return lines;
}

std::vector<nlohmann::json> Play(int levels, int seed, bool dodge = true) {
    testing_support::TempDir data;
    app::AppOptions o;
    o.headless = true;
    o.autoplay = true;
    o.levels = levels;
    o.seed = seed;
    o.autoplayDodges = dodge;
    o.dataDir = data.path().string();
    const testing_support::GameRun run = testing_support::runGame(o);
    EXPECT_EQ(run.code, 0) << run.err;
    return LevelLines(run.out);
}

/// Sums of the census over several lines, by a path of keys ("hits/barrier").
class Totals {
public:
    void add(const nlohmann::json& census, const std::string& prefix = "") {
        for (const auto& [key, value] : census.items()) {
            if (value.is_object()) {
                add(value, prefix + key + "/");
            } else if (value.is_number()) {
                sums_[prefix + key] += value.get<double>();
            }
        }
    }
    [[nodiscard]] double operator[](const std::string& path) const {
        auto it = sums_.find(path);
        return it == sums_.end() ? 0 : it->second;
    }

private:
    std::map<std::string, double> sums_;
};

/// What must hold in every line: nothing taken off the road ahead of the car, and on a level
/// won every gift given has ended.
void CheckLine(const nlohmann::json& line) {
    SCOPED_TRACE(line.dump());
    ASSERT_TRUE(line.contains("census"));
    const nlohmann::json& c = line["census"];
    for (const auto& [kind, e] : c["enemies"].items()) {
        EXPECT_EQ(e["cleanupAhead"].get<int>(), 0) << kind << " removed ahead of the car";
        EXPECT_GE(e["spawned"].get<int>(), 0);
    }
    if (line["result"] == "won") {
        EXPECT_EQ(c["gifts"]["frozen"].get<int>(), 0) << "a gift never ended";
    }
}

struct CensusCase {
    int seed;
    bool missileBattery; // the gifts this seed hands out include the missile battery
};

void PrintTo(const CensusCase& c, std::ostream* os) {
    *os << "seed " << c.seed;
}

class Census : public testing::TestWithParam<CensusCase> {};

TEST_P(Census, EveryKindOfFightHappensOnTheRealLevels) {
    const std::vector<nlohmann::json> lines = Play(3, GetParam().seed);
    ASSERT_EQ(lines.size(), 3u);
    Totals t;
    for (const nlohmann::json& line : lines) {
        CheckLine(line);
        t.add(line["census"]);
    }
    // Enemies of both kinds come down the road and go in every way the game has.
    EXPECT_GT(t["enemies/enemyCar/spawned"], 0);
    EXPECT_GT(t["enemies/fightingEnemy/spawned"], 0);
    EXPECT_GT(t["enemies/enemyCar/removed/guns"], 0);
    EXPECT_GT(t["enemies/fightingEnemy/removed/guns"], 0);
    EXPECT_GT(t["enemies/enemyCar/removed/collision"], 0);
    EXPECT_GT(t["enemies/enemyCar/removed/gifts"] + t["enemies/fightingEnemy/removed/gifts"], 0);
    EXPECT_GT(t["enemies/enemyCar/cleanupBehind"], 0) << "what the car passed is cleared behind it";
    // Fighting enemies catch the car and hold station on it.
    EXPECT_GT(t["caught"], 0);
    EXPECT_GT(t["stationSeconds"], 10);
    // The enemies' guns fire, and their fire and their bodies reach the car.
    EXPECT_GT(t["volleys"], 0);
    EXPECT_GE(t["enemyProjectiles"], t["volleys"]);
    EXPECT_GT(t["hits/enemyProjectile"], 0);
    EXPECT_GT(t["hits/ramming"], 0);
    // Gifts are given and end.
    EXPECT_GT(t["gifts/given"], 0);
    EXPECT_GT(t["gifts/finished"], 0);
    // The missile battery's rockets are launched and strike.
    EXPECT_LE(t["rockets/strikes"], t["rockets/launched"]);
    if (GetParam().missileBattery) {
        EXPECT_GT(t["rockets/launched"], 0);
        EXPECT_GT(t["rockets/strikes"], 0);
    }
}

// A car that never steers meets the barriers.
TEST(CensusNoDodge, ACarThatNeverSteersHitsBarriers) {
    const std::vector<nlohmann::json> lines = Play(1, 5, /*dodge=*/false);
    ASSERT_EQ(lines.size(), 1u);
    CheckLine(lines[0]);
    EXPECT_GT(lines[0]["census"]["hits"].value("barrier", 0), 0) << lines[0].dump();
    EXPECT_GT(lines[0]["deaths"].get<int>(), 0);
}

INSTANTIATE_TEST_SUITE_P(Seeds, Census, testing::Values(CensusCase{5, true}, CensusCase{9, false}),
                         [](const testing::TestParamInfo<CensusCase>& info) {
                             return "Seed" + std::to_string(info.param.seed);
                         });

} // namespace
