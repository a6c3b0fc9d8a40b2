#pragma once
// The daily road: the current level played on a road seeded by the UTC date, the same road for
// every player on one day, and the best distance driven on each day's road.
//
// Each pool of the road (the barriers, the huge barriers, the enemy cars, the fighting enemies, and
// the lane orders of each of their generators) draws from a stream of its own, seeded by the day
// and the pool's name, made afresh when the level scene builds its run: the same day gives the
// same road however the level was reached (from the command line with --daily, from the start
// screen's button, or by a restart of a daily run), however the run is played, and whatever else
// draws (the explosions, the gifts, the scenery). The streams map their draws the same way on
// every machine (engine::RandomStream), so every player gets the same road that day.
//
// The shared generator is also seeded by the day when the level scene builds a daily run (the
// in-game GUI does it as it is cloned), so the scenery and the first gifts repeat too.
//
// The day is today's UTC date unless it was fixed: the app fixes it once per run (from
// --daily-date, from a replay's header, or as today), so a run that goes past midnight keeps its
// day and a replay plays the day that was recorded. Daily mode and the fixed day are the current
// run state's (CoreLayer/RunSlots.h): a new run starts out of daily mode, following the
// clock.
//
// The best distances live beside the saved game in "daily-best.json", one number per day:
//   {"format":"roadblitz-daily-best","version":1,"days":{"2026-12-24":23456}}
// A file that cannot be read is set aside (as "daily-best.json.damaged") with a log line naming it
// and why; the bests then start afresh. Nothing here ever throws at the game.

#include "engine/Random.h"

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Structure::CoreLayer::Helpers {

class DailyRoad {
public:
    /// True for a real calendar date written as YYYY-MM-DD.
    [[nodiscard]] static bool IsDate(std::string_view text);
    /// The UTC date of the system clock, as YYYY-MM-DD.
    [[nodiscard]] static std::string UtcToday();
    /// The day the game takes as today: the fixed one, else UtcToday().
    [[nodiscard]] static std::string Today();
    /// Fixes the day taken as today (a date as IsDate accepts it); nothing: follow the clock.
    static void FixToday(std::optional<std::string> day);

    /// The seed of a day's road: the same on every machine.
    [[nodiscard]] static std::uint64_t SeedOf(const std::string& day);
    /// The seed of one pool of a day's road (see PoolStream).
    [[nodiscard]] static std::uint64_t SeedOf(const std::string& day, std::string_view pool);
    /// In daily mode, a fresh stream for the pool named `pool`, seeded by the day and that name;
    /// otherwise nullptr (the pool draws from the shared generator).
    [[nodiscard]] static std::shared_ptr<engine::RandomStream> PoolStream(std::string_view pool);

    /// Daily mode: the level scene plays today's road until End(). The day is taken when it begins.
    static void Begin();
    static void End();
    [[nodiscard]] static bool Active();
    /// The day of the daily run (meaningful while Active()).
    [[nodiscard]] static const std::string& Day();
    /// Seeds the shared random generator with the day's road when daily mode is on; true if so.
    static bool SeedRoadIfActive();

    // ---- The best distance of each day ----

    /// "daily-best.json" in the persistent data folder.
    [[nodiscard]] static std::string BestFilePath();
    /// Every day's best as stored; a missing file is none, a damaged one is set aside (logged).
    [[nodiscard]] static std::map<std::string, int> LoadBests();
    /// The best distance of a day, if one was driven.
    [[nodiscard]] static std::optional<int> BestOf(const std::string& day);
    /// Keeps `distance` as the day's best when it beats the stored one; true when it was written.
    /// A file that cannot be written is logged and the game goes on.
    static bool RecordBest(const std::string& day, int distance);
};

} // namespace Structure::CoreLayer::Helpers
