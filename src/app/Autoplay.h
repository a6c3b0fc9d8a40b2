#pragma once
// The autoplay bot: plays through the same input path as a player.
//
// It sees what a player sees and nothing more: the buttons on screen (by the names they carry),
// the texts on them, and the objects on the road ahead of the car (where they are and how wide
// they are). It presses buttons with pointer events at their place on screen, holds the steering
// buttons to move to the lane whose road ahead is clearest, takes a revive when offered (free,
// then ad, then coins when the coins on screen cover the price, else restart) and presses next
// level at the finish. After each level it reports one JSON line.

#include "Structure/CoreLayer/Helpers/OpponentKinds.h"

#include "engine/Fwd.h"
#include "engine/Ref.h"

#include <nlohmann/json_fwd.hpp>

#include <array>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace app {

/// The first number in a text as a player reads it: its sign included, every digit (up to 10^18).
[[nodiscard]] std::optional<long long> NumberInText(const std::string& text);

class Autoplay {
public:
    struct Options {
        int levels = 1;
        /// Where the per-level JSON lines go (nullptr: nowhere).
        std::ostream* report = nullptr;
        /// A level that takes longer than this many frames ends as "stuck".
        long long maxFramesPerLevel = 400000;
        /// A run that makes no progress for this many frames (no level begun or ended, the car no
        /// further down the road: a boot screen that never hands over, a car that never moves)
        /// ends as "stuck": a minute at 60 frames per second.
        long long maxFramesWithoutProgress = 3600;
        /// False: the bot never steers, so it meets the barriers (tries the revive flows).
        bool dodge = true;
        /// False: the bot decides and reports as ever but sends no input (a replay plays it).
        bool act = true;
        /// When set, the bot plays as a gamepad does instead of by pointer: it presses the key a
        /// button answers to ("Enter", "Escape", "R", "Left", "Right" — what a pad gives) through
        /// this, down and, a few frames later, up. On the wreck panel it takes only the revive that
        /// A takes (else it restarts with X); a button that answers to no pad key would be touched.
        std::function<void(const std::string& key, bool down)> pressKey;
    };

    Autoplay(engine::Engine& engine, Options options);
    ~Autoplay();

    /// Looks at the screen and acts; call once after every frame. False once it is done.
    bool afterFrame();

    /// One summary per level played, in order (as written to the report).
    [[nodiscard]] const std::vector<std::string>& summaries() const { return summaries_; }
    [[nodiscard]] int levelsDone() const { return static_cast<int>(summaries_.size()); }
    /// True once the run ended as "stuck"; the bot is then done, whatever levels were left.
    [[nodiscard]] bool stuck() const { return stuck_; }

private:
    struct LevelStats {
        std::optional<long long> level;
        long long startFrame = 0;
        double startGameTime = 0;
        double startWall = 0;
        std::optional<long long> coinsBefore;
        int saveFailuresAtStart = 0;
        int deaths = 0;
        std::map<std::string, int> revives{{"free", 0}, {"ad", 0}, {"coins", 0}};
        std::map<std::string, long long> clonedAtStart;
        bool started = false;
        /// Enemies that went while still beside or ahead of the car, by the tag of their root.
        std::map<std::string, int> enemiesDestroyed;
        /// Coins counted on screen while driving (the finish screen's rewards are not in it).
        long long coinsWhileDriving = 0;
        /// Health lost on the car's bar, as the bar showed it.
        double damageTaken = 0;
    };
    /// An enemy in sight: where it was last seen and what it was.
    struct Sighting {
        engine::Ref<engine::GameObject> root;
        std::string kind;
        float z = 0;
    };

    /// What the bot sees in one look: the widgets on screen and the objects that matter on the
    /// road, gathered once and read by every decision of that look (nothing moves in between).
    struct View {
        std::vector<engine::Widget*> widgets; // drawing order, bottom first
        std::vector<engine::Button*> buttons; // topmost first
        /// The tags the bot keeps an eye on: the opponent kinds it avoids, in the kinds' order.
        std::vector<std::string> dangerTags = Structure::CoreLayer::Helpers::OpponentKinds::table().tagsWhere(
            &Structure::CoreLayer::Helpers::OpponentKind::botAvoids);
        /// The objects of each danger tag, in order.
        std::vector<std::vector<engine::GameObject*>> byTag =
            std::vector<std::vector<engine::GameObject*>>(dangerTags.size());
        [[nodiscard]] const std::vector<engine::GameObject*>& tagged(std::string_view tag) const;
        engine::GameObject* car = nullptr;
        bool fullScreenAd = false;
    };
    void look();

    engine::Button* visibleButton(const std::string& name) const;
    engine::Text* visibleText(const std::string& name) const;
    /// The number shown on a visible text (its sign included), or none.
    [[nodiscard]] std::optional<long long> readNumber(const std::string& textObject) const;
    void send(engine::InputEvent event);
    /// The key of `button` that a pad can give (`keys` lists them in order of preference), or "".
    static std::string padKeyOf(const engine::Button& button, std::initializer_list<const char*> keys);
    /// Lets go of pad keys whose press has lasted long enough for the platform to see it.
    void releasePadKeys();
    void tap(engine::Button& button);
    void hold(engine::Button& button);
    void releaseHold();
    void steer();
    /// Keeps the tallies of the fight from what is on screen: enemies that vanish ahead of the
    /// car, the car's health bar and the coin counter.
    void watch();
    void finishLevel(const std::string& result);
    void beginLevel();
    /// Marks progress when the car has gone further down the road than ever in this level.
    void notice();

    engine::Engine& engine_;
    Options options_;
    View view_;
    std::vector<std::string> summaries_;
    LevelStats stats_;
    bool inLevel_ = false;
    bool failedShown_ = false;
    /// Restart was pressed on the wreck panel still shown (the attempt is reported).
    bool restartPressed_ = false;
    bool awaitingReward_ = false;
    bool adFailed_ = false;
    engine::Ref<engine::Button> held_;
    /// The pad key held for steering ("" when none), and pad keys pressed for a tap with the frame
    /// from which they are let go.
    std::string heldPadKey_;
    std::vector<std::pair<std::string, long long>> padTaps_;
    long long nextActionFrame_ = 0;
    long long rewardRequestFrame_ = 0;
    long long adSeenFrame_ = 0;
    double wallStart_ = 0;
    std::vector<Sighting> sightings_;
    float lastHealth_ = -1;
    std::optional<long long> lastCoins_;
    bool stuck_ = false;
    long long progressFrame_ = 0;
    float furthestZ_ = 0;
};

} // namespace app
