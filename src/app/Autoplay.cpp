#include "Autoplay.h"

#include "Structure/CoreLayer/Generators/GiftGenerator.h"
#include "Structure/CoreLayer/Helpers/OpponentKinds.h"
#include "Structure/ServiceLayer/LandGame/SharedControllers/LandGameController.h"

#include "Structure/CoreLayer/DatabaseServices/SaveReport.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Physics.h"
#include "engine/Widgets.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>
#include <stdexcept>
#include <string_view>

#include <unistd.h>

namespace app {

namespace {

// The road as the player sees it: five lanes four units apart, the leftmost at x = -8.
constexpr std::array<float, 5> kLaneX{8, 4, 0, -4, -8};
constexpr float kLaneHalfWidth = 1.6f;
constexpr float kLookBehind = 4;
constexpr float kLookAhead = 160;
constexpr long long kLookEveryFrames = 3;
constexpr long long kRewardPatienceFrames = 180; // three seconds at 60 frames per second
// What can stop or hurt the car on the road: the opponent kinds the bot avoids. Those it hunts
// (the enemies) are worth a lane while they are far enough ahead for the car's gun to finish them
// before the car rams them, and within the gun's reach.
using Structure::CoreLayer::Helpers::OpponentKind;
using Structure::CoreLayer::Helpers::OpponentKinds;
constexpr float kEnemyDangerAhead = 70;
constexpr float kGunReach = 520;
constexpr float kTargetBonus = 120;
constexpr float kRamAllowance = 90;
// How far the road between two lanes must be clear to move across it.
constexpr float kWayClear = 12;
constexpr float kChaseWayClear = 130;
// A lane with nothing in sight (the targets' bonus comes on top of it).
constexpr float kOpenRoad = 1000;

/// Resident memory of this process in KiB (0 where the system does not say).
long residentKiB() {
    long pages = 0;
    long resident = 0;
    if (FILE* f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(f);
    }
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

/// What the game counted in the run of the level (see the README's census fields).
nlohmann::json
CensusJson(const Structure::ServiceLayer::LandGame::SharedControllers::LandGameController& game) {
    const Structure::CoreLayer::Helpers::Census& c = game.RunCensus();
    nlohmann::json enemies = nlohmann::json::object();
    for (const auto& [kind, e] : c.EnemiesByKind())
        enemies[kind] = {{"spawned", e.spawned},
                         {"removed", e.removed},
                         {"cleanupBehind", e.cleanupBehind},
                         {"cleanupAhead", e.cleanupAhead}};
    int given = 0, finished = 0;
    if (const auto* generator = game.Gifts()) {
        for (const auto& [kind, n] : generator->Tally().given)
            given += n;
        for (const auto& [kind, n] : generator->Tally().finished)
            finished += n;
    }
    return {{"enemies", enemies},
            {"caught", c.Caught()},
            {"stationSeconds", std::round(c.StationSeconds() * 10) / 10},
            {"volleys", c.Volleys()},
            {"enemyProjectiles", c.EnemyProjectiles()},
            {"hits", c.Hits()},
            {"gifts", {{"given", given}, {"finished", finished}, {"frozen", given - finished}}},
            {"rockets", {{"launched", c.RocketsLaunched()}, {"strikes", c.RocketStrikes()}}}};
}

nlohmann::json NumberOrNull(const std::optional<long long>& value) {
    return value ? nlohmann::json(*value) : nlohmann::json(nullptr);
}

bool CanPay(const std::optional<long long>& coins, const std::optional<long long>& price) {
    return coins && price && *price > 0 && *coins >= *price;
}

double wallSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

/// The horizontal extent of an object on the road, from its colliders (or its position). Sensing
/// volumes (untagged triggers: a gun's reach, a catch zone) are not what a player sees.
void extentOf(engine::GameObject& root, float& minX, float& maxX, float& minZ, float& maxZ) {
    const glm::vec3 p = root.transform().position();
    minX = maxX = p.x;
    minZ = maxZ = p.z;
    bool any = false;
    for (engine::Collider* c : root.getComponentsInChildren<engine::Collider>()) {
        if (c->isTrigger && c->gameObject().tag() != root.tag()) continue;
        const engine::Bounds b = c->worldBounds();
        if (!any) {
            minX = b.min.x, maxX = b.max.x, minZ = b.min.z, maxZ = b.max.z;
            any = true;
        } else {
            minX = std::min(minX, b.min.x), maxX = std::max(maxX, b.max.x);
            minZ = std::min(minZ, b.min.z), maxZ = std::max(maxZ, b.max.z);
        }
    }
    if (!any) {
        minX -= 1, maxX += 1, minZ -= 1, maxZ += 1;
    }
}

} // namespace

Autoplay::Autoplay(engine::Engine& engine, Options options) : engine_(engine), options_(options) {
    wallStart_ = wallSeconds();
}

// Only an allocation can throw in releaseHold, and then there is nothing better to do than stop.
Autoplay::~Autoplay() {
    // Letting go of a held button runs input handlers; a failure there must not escape a
    // destructor (the bot is destroyed while the app may be unwinding).
    try {
        releaseHold();
    } catch (const std::exception& e) {
        std::cerr << "autoplay: letting go of the held control failed: " << e.what() << '\n';
    }
}

namespace {
/// The objects of one look, gathered in one walk over the scenes in the order the engine's own
/// look-ups use (active scene, then the persistent one; depth first), skipping inactive subtrees:
/// each tag's list is what finding all objects with that tag would give.
/// `text == wanted`, settled for most texts by the length and the end letters ("Untagged" is as
/// long as "enemyCar"), as the look compares every object's tag and name each frame.
bool sameText(const std::string& text, std::string_view wanted) {
    return text.size() == wanted.size() &&
           (wanted.empty() ||
            (text.front() == wanted.front() && text.back() == wanted.back() && text == wanted));
}

void gather(engine::GameObject& o, const std::vector<std::string>& dangerTags,
            std::vector<std::vector<engine::GameObject*>>& byTag, engine::GameObject*& car,
            bool& fullScreenAd) {
    if (!o.activeInHierarchy()) return;
    const std::string& tag = o.tag();
    if (car == nullptr && sameText(tag, "playerCar")) car = &o;
    for (std::size_t i = 0; i < dangerTags.size(); ++i)
        if (sameText(tag, dangerTags[i])) {
            byTag[i].push_back(&o);
            break;
        }
    if (!fullScreenAd && sameText(o.name(), "AdFullScreen")) fullScreenAd = true;
    for (const engine::Transform* child : o.transform().children())
        gather(child->gameObject(), dangerTags, byTag, car, fullScreenAd);
}
} // namespace

const std::vector<engine::GameObject*>& Autoplay::View::tagged(std::string_view tag) const {
    for (std::size_t i = 0; i < dangerTags.size(); ++i)
        if (tag == dangerTags[i]) return byTag[i];
    throw std::logic_error("the bot does not look for the tag " + std::string(tag));
}

void Autoplay::look() {
    view_.widgets = engine_.ui().drawList();
    view_.buttons.clear();
    for (auto it = view_.widgets.rbegin(); it != view_.widgets.rend(); ++it)
        if (auto* b = engine::componentAs<engine::Button>(*it)) view_.buttons.push_back(b);
    for (auto& list : view_.byTag)
        list.clear();
    view_.car = nullptr;
    view_.fullScreenAd = false;
    for (engine::Scene* scene : {&engine_.activeScene(), &engine_.persistentScene()})
        for (engine::GameObject* root : scene->roots())
            gather(*root, view_.dangerTags, view_.byTag, view_.car, view_.fullScreenAd);
}

engine::Button* Autoplay::visibleButton(const std::string& name) const {
    // On screen, as a player sees it: a panel still sliding in from off the screen is not there yet.
    const glm::vec2 screen = engine_.ui().screenSize();
    for (engine::Button* b : view_.buttons) {
        if (b->gameObject().name() != name || !b->interactable) continue;
        const glm::vec2 at = engine_.ui().screenRect(*b).center();
        if (at.x < 0 || at.y < 0 || at.x > screen.x || at.y > screen.y) continue;
        return b;
    }
    return nullptr;
}

engine::Text* Autoplay::visibleText(const std::string& name) const {
    for (engine::Widget* w : view_.widgets)
        if (w->gameObject().name() == name)
            if (auto* t = engine::componentAs<engine::Text>(w)) return t;
    return nullptr;
}

std::optional<long long> NumberInText(const std::string& text) {
    // The first number in the text, with its sign, whole (a count above 10^18 reads as 10^18).
    std::size_t i = text.find_first_of("0123456789");
    if (i == std::string::npos) return std::nullopt;
    const bool negative = i > 0 && text[i - 1] == '-';
    constexpr long long kCap = 1'000'000'000'000'000'000LL;
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value >= kCap / 10 ? kCap : std::min(kCap, value * 10 + (text[i] - '0'));
    return negative ? -value : value;
}

std::optional<long long> Autoplay::readNumber(const std::string& textObject) const {
    const engine::Text* t = visibleText(textObject);
    if (t == nullptr) return std::nullopt;
    return NumberInText(t->text);
}

void Autoplay::send(engine::InputEvent event) {
    if (options_.act) engine_.queueInput(std::move(event));
}

std::string Autoplay::padKeyOf(const engine::Button& button, std::initializer_list<const char*> keys) {
    for (const char* k : keys)
        if (std::find(button.keys.begin(), button.keys.end(), k) != button.keys.end()) return k;
    return {};
}

// A pad's press has to last until the platform reads the pad again: a tap is let go a few
// frames after it was pressed, never in the same frame.
constexpr long long kPadTapFrames = 3;

void Autoplay::releasePadKeys() {
    const long long frame = engine_.clock().frameCount;
    for (auto it = padTaps_.begin(); it != padTaps_.end();) {
        if (frame < it->second) {
            ++it;
            continue;
        }
        options_.pressKey(it->first, false);
        it = padTaps_.erase(it);
    }
}

void Autoplay::tap(engine::Button& button) {
    nextActionFrame_ = engine_.clock().frameCount + 6;
    if (options_.pressKey) {
        const std::string key = padKeyOf(button, {"Enter", "Escape", "R"});
        if (!options_.act) return;
        if (key.empty()) {
            // No pad button presses it: a pad player would touch it (the bot chooses none such).
            const glm::vec2 at = engine_.ui().screenRect(button).center();
            send({engine::InputKind::PointerDown, at, {}});
            send({engine::InputKind::PointerUp, at, {}});
            return;
        }
        for (const auto& pending : padTaps_)
            if (pending.first == key) return; // still down from the last tap
        options_.pressKey(key, true);
        padTaps_.emplace_back(key, engine_.clock().frameCount + kPadTapFrames);
        return;
    }
    const glm::vec2 at = engine_.ui().screenRect(button).center();
    send({engine::InputKind::PointerDown, at, {}});
    send({engine::InputKind::PointerUp, at, {}});
}

void Autoplay::hold(engine::Button& button) {
    if (held_.get() == &button) return;
    releaseHold();
    held_.reset(&button);
    if (options_.pressKey) {
        heldPadKey_ = padKeyOf(button, {"Left", "Right"});
        if (!heldPadKey_.empty() && options_.act) options_.pressKey(heldPadKey_, true);
        return;
    }
    const glm::vec2 at = engine_.ui().screenRect(button).center();
    send({engine::InputKind::PointerDown, at, {}});
}

void Autoplay::releaseHold() {
    if (options_.pressKey) {
        if (!heldPadKey_.empty() && options_.act) options_.pressKey(heldPadKey_, false);
        heldPadKey_.clear();
        held_.reset();
        return;
    }
    engine::Button* b = held_.get();
    if (b == nullptr) return;
    const glm::vec2 at = engine_.ui().screenRect(*b).center();
    send({engine::InputKind::PointerUp, at, {}});
    held_.reset();
}

void Autoplay::beginLevel() {
    stats_ = LevelStats{};
    stats_.level = readNumber("LevelText");
    stats_.startFrame = engine_.clock().frameCount;
    stats_.startGameTime = engine_.clock().gameTime;
    stats_.startWall = wallSeconds();
    stats_.coinsBefore = readNumber("CoinsText");
    stats_.clonedAtStart = engine_.instantiatedByTag();
    sightings_.clear();
    lastHealth_ = -1;
    lastCoins_.reset();
    stats_.saveFailuresAtStart = Structure::CoreLayer::DatabaseServices::SaveReport::FailedSaves();
    inLevel_ = true;
    progressFrame_ = stats_.startFrame;
    furthestZ_ = -std::numeric_limits<float>::infinity();
}

void Autoplay::notice() {
    engine::GameObject* car = view_.car; // as look() saw it this frame
    if (car == nullptr) return;
    const float z = car->transform().position().z;
    if (z > furthestZ_ + 1) {
        furthestZ_ = z;
        progressFrame_ = engine_.clock().frameCount;
    }
}

void Autoplay::finishLevel(const std::string& result) {
    releaseHold();
    nlohmann::json line;
    line["level"] = NumberOrNull(stats_.level);
    line["result"] = result;
    line["frames"] = engine_.clock().frameCount - stats_.startFrame;
    line["gameSeconds"] = std::round((engine_.clock().gameTime - stats_.startGameTime) * 100) / 100;
    line["wallSeconds"] = std::round((wallSeconds() - stats_.startWall) * 1000) / 1000;
    line["coinsBefore"] = NumberOrNull(stats_.coinsBefore);
    line["coinsAfter"] = NumberOrNull(readNumber("CoinsText"));
    line["deaths"] = stats_.deaths;
    line["revives"] = stats_.revives;
    // Saves of progress that did not reach the file during the level, and why when one still waits.
    line["saveFailures"] =
        Structure::CoreLayer::DatabaseServices::SaveReport::FailedSaves() - stats_.saveFailuresAtStart;
    if (Structure::CoreLayer::DatabaseServices::SaveReport::Unsaved())
        line["unsaved"] = Structure::CoreLayer::DatabaseServices::SaveReport::Reason();
    nlohmann::json cloned = nlohmann::json::object();
    long long gifts = 0;
    for (const auto& [tag, count] : engine_.instantiatedByTag()) {
        auto it = stats_.clonedAtStart.find(tag);
        const long long n = count - (it == stats_.clonedAtStart.end() ? 0 : it->second);
        if (n <= 0) continue;
        cloned[tag] = n;
        std::string lower = tag;
        std::transform(lower.begin(), lower.end(), lower.begin(),
                       [](unsigned char c) { return std::tolower(c); });
        if (lower.find("gift") != std::string::npos) gifts += n;
    }
    line["giftsConsumed"] = gifts;
    nlohmann::json destroyed = nlohmann::json::object();
    for (const auto& [kind, n] : stats_.enemiesDestroyed)
        destroyed[kind] = n;
    line["enemiesDestroyed"] = destroyed;
    auto shots = engine_.instantiatedByTag().find("smallProjectile");
    auto shotsAtStart = stats_.clonedAtStart.find("smallProjectile");
    line["shotsFired"] = (shots == engine_.instantiatedByTag().end() ? 0 : shots->second) -
                         (shotsAtStart == stats_.clonedAtStart.end() ? 0 : shotsAtStart->second);
    line["damageTaken"] = std::round(stats_.damageTaken * 10) / 10;
    line["coinsWhileDriving"] = stats_.coinsWhileDriving;
    // The car gifts by kind: how many were given and ended, and what they destroyed.
    nlohmann::json byKind = nlohmann::json::object();
    using Structure::ServiceLayer::LandGame::SharedControllers::LandGameController;
    if (const auto* game = engine_.findObjectOfType<LandGameController>())
        if (const auto* generator = game->Gifts()) {
            const auto& tally = generator->Tally();
            for (const auto& [kind, given] : tally.given) {
                nlohmann::json entry{
                    {"given", given}, {"finished", 0}, {"destroyed", nlohmann::json::object()}};
                if (auto it = tally.finished.find(kind); it != tally.finished.end())
                    entry["finished"] = it->second;
                if (auto it = tally.destroyed.find(kind); it != tally.destroyed.end())
                    entry["destroyed"] = it->second;
                byKind[kind] = entry;
            }
        }
    line["gifts"] = byKind;
    if (const auto* game = engine_.findObjectOfType<LandGameController>()) line["census"] = CensusJson(*game);
    line["residentKiB"] = residentKiB();
    line["cloned"] = cloned;
    summaries_.push_back(line.dump());
    if (options_.report != nullptr) *options_.report << summaries_.back() << std::endl;
    inLevel_ = false;
    failedShown_ = false;
    progressFrame_ = engine_.clock().frameCount;
}

void Autoplay::steer() {
    engine::GameObject* car = view_.car;
    engine::Button* left = visibleButton("TurnLeftBtn");
    engine::Button* right = visibleButton("TurnRightBtn");
    if (car == nullptr || left == nullptr || right == nullptr) {
        releaseHold();
        return;
    }
    const glm::vec3 carPos = car->transform().position();
    // The clear road ahead of each lane.
    std::array<float, kLaneX.size()> clear{};
    clear.fill(std::numeric_limits<float>::max());
    std::array<bool, kLaneX.size()> target{};
    for (const std::string& tag : view_.dangerTags) {
        const OpponentKind& kind = *OpponentKinds::table().find(tag);
        const bool enemy = kind.botHunts;
        // Enemies and their fire only hurt; a barrier wrecks: rather ram an enemy than a barrier.
        const bool hurts = kind.hitsPlayer != Structure::CoreLayer::Helpers::PlayerHit::Wreck;
        for (engine::GameObject* o : view_.tagged(tag)) {
            float minX, maxX, minZ, maxZ;
            extentOf(*o, minX, maxX, minZ, maxZ);
            const float distance = std::max(0.0f, minZ - carPos.z);
            if (maxZ < carPos.z - kLookBehind) continue;
            // An enemy far enough ahead is something to shoot at, not to run from.
            const bool aim = enemy && distance > kEnemyDangerAhead && distance < kGunReach;
            if (!aim && minZ > carPos.z + kLookAhead) continue;
            for (std::size_t i = 0; i < kLaneX.size(); ++i) {
                if (maxX <= kLaneX[i] - kLaneHalfWidth || minX >= kLaneX[i] + kLaneHalfWidth) continue;
                if (aim)
                    target[i] = true;
                else
                    clear[i] = std::min(clear[i], hurts ? distance + kRamAllowance : distance);
            }
        }
    }
    // A lane with an enemy to shoot at counts as a longer clear road, but only while all of the
    // road in sight is clear there.
    std::array<float, kLaneX.size()> worth{};
    for (std::size_t i = 0; i < kLaneX.size(); ++i)
        worth[i] = std::min(clear[i], kOpenRoad) + (target[i] && clear[i] > kLookAhead ? kTargetBonus : 0.0f);
    std::size_t current = 0;
    for (std::size_t i = 1; i < kLaneX.size(); ++i)
        if (std::abs(kLaneX[i] - carPos.x) < std::abs(kLaneX[current] - carPos.x)) current = i;
    // The lane with the longest clear road; nearer lanes win ties, and the way there must be clear
    // for a little while too.
    std::size_t best = current;
    for (std::size_t i = 0; i < kLaneX.size(); ++i) {
        const std::size_t lo = std::min(i, current), hi = std::max(i, current);
        float way = std::numeric_limits<float>::max();
        for (std::size_t k = lo; k <= hi; ++k)
            if (k != current) way = std::min(way, clear[k]); // leaving the own lane is always allowed
        // Crossing lanes to reach an enemy is worth it only over a road clear for a good while.
        const bool chase = target[i] && clear[i] > kLookAhead;
        const bool reachable = i == current || way > (chase ? kChaseWayClear : kWayClear);
        const float gain = worth[i] - worth[best];
        if (reachable && (gain > 8 || (gain >= 0 && i != best &&
                                       std::abs(int(i) - int(current)) < std::abs(int(best) - int(current)))))
            best = i;
    }
    if (best == current || (clear[current] > kLookAhead && !target[best])) {
        releaseHold();
        return;
    }
    // Lane numbers grow to the left on screen (smaller x).
    hold(kLaneX[best] < kLaneX[current] ? *left : *right);
}

void Autoplay::watch() {
    engine::GameObject* car = view_.car;
    const bool driving = car != nullptr && visibleButton("TurnLeftBtn") != nullptr;
    // Coins on screen while driving: the coins that flew in from destroyed enemies.
    const std::optional<long long> coins = readNumber("CoinsText");
    if (driving && coins && lastCoins_ && *coins > *lastCoins_)
        stats_.coinsWhileDriving += *coins - *lastCoins_;
    lastCoins_ = coins;
    if (car == nullptr) return;
    // The car's health bar: what it lost.
    if (auto* bar = car->getComponentInChildren<engine::ProgressBar>(true)) {
        const float value = bar->value();
        if (lastHealth_ >= 0 && value < lastHealth_) stats_.damageTaken += lastHealth_ - value;
        lastHealth_ = value;
    }
    const float carZ = car->transform().position().z;
    // Enemies that vanished while beside or ahead of the car were destroyed (those left behind are
    // cleared by the road, out of sight).
    std::erase_if(sightings_, [&](Sighting& s) {
        if (engine::GameObject* o = s.root.get(); o != nullptr && !o->pendingDestroy()) {
            s.z = o->transform().position().z;
            return false;
        }
        if (driving && s.z > carZ - kLookBehind) ++stats_.enemiesDestroyed[s.kind];
        return true;
    });
    if (!driving) return;
    for (const OpponentKind& kind : OpponentKinds::table().kinds()) {
        if (!kind.botHunts) continue;
        const std::string& tag = kind.tag;
        for (engine::GameObject* o : view_.tagged(tag)) {
            if (o->parent() != nullptr) continue; // the vehicle itself, not its parts
            if (o->transform().position().z < carZ - kLookBehind || o->pendingDestroy()) continue;
            const bool known = std::any_of(sightings_.begin(), sightings_.end(),
                                           [&](const Sighting& s) { return s.root.get() == o; });
            if (!known)
                sightings_.push_back(
                    {engine::Ref<engine::GameObject>(o), std::string(tag), o->transform().position().z});
        }
    }
}

bool Autoplay::afterFrame() {
    if (options_.pressKey) releasePadKeys();
    if (levelsDone() >= options_.levels) {
        releaseHold();
        return false;
    }
    const long long frame = engine_.clock().frameCount;
    // A player's eyes do not need every frame: looking every third one keeps the bot cheap.
    if (frame % kLookEveryFrames != 0) return true;
    look();
    if (inLevel_) notice();
    if ((inLevel_ && frame - stats_.startFrame > options_.maxFramesPerLevel) ||
        frame - progressFrame_ > options_.maxFramesWithoutProgress) {
        // Nothing the bot can do moves the game on; going on would only run for ever.
        finishLevel("stuck");
        stuck_ = true;
        return false;
    }
    // A full-screen advertisement covers everything: close it when it can be closed, except a
    // rewarded video we asked for, which plays to its end for the reward.
    if (view_.fullScreenAd) {
        releaseHold();
        engine::Button* close = visibleButton("AdCloseButton");
        if (close != nullptr && !awaitingReward_ && frame >= nextActionFrame_) tap(*close);
        adSeenFrame_ = frame;
        return true;
    }
    // A rewarded video that never showed, or ended without a reward, leaves the revive screen up.
    if (awaitingReward_ && frame - std::max(adSeenFrame_, rewardRequestFrame_) > kRewardPatienceFrames) {
        awaitingReward_ = false;
        adFailed_ = true;       // this death's ad revive did not pay; try the next way out
        --stats_.revives["ad"]; // counted when asked for; it did not happen
    }
    awaitingReward_ =
        awaitingReward_ && visibleButton("ResumeBtn") == nullptr && visibleButton("NextLevelBtn") == nullptr;
    if (frame < nextActionFrame_) return true;

    if (engine::Button* next = visibleButton("NextLevelBtn")) {
        if (inLevel_) finishLevel("won");
        if (levelsDone() >= options_.levels) return false;
        tap(*next);
        return true;
    }
    engine::Button* restart = visibleButton("RestartBtn");
    if (restart == nullptr) {
        failedShown_ = false; // a death counts once, however long its panel stays
        restartPressed_ = false;
    }
    // Restart pressed: the panel may stay a few frames while the level reloads; the attempt is
    // reported already, and pressing again would report it twice.
    if (restart != nullptr && restartPressed_) return true;
    if (restart != nullptr) { // the failed-level panel
        releaseHold();
        if (!failedShown_) {
            failedShown_ = true;
            adFailed_ = false;
            ++stats_.deaths;
        }
        if (awaitingReward_) return true;
        // With a pad, only what a pad button presses: A takes the first revive that can be taken,
        // X restarts.
        const auto reachable = [this](const char* name) -> engine::Button* {
            engine::Button* b = visibleButton(name);
            if (b == nullptr || !options_.pressKey || !padKeyOf(*b, {"Enter"}).empty()) return b;
            return nullptr;
        };
        if (engine::Button* b = reachable("FreeReviveBtn")) {
            ++stats_.revives["free"];
            tap(*b);
        } else if (engine::Button* b = adFailed_ ? nullptr : reachable("AdReviveBtn")) {
            ++stats_.revives["ad"];
            awaitingReward_ = true;
            rewardRequestFrame_ = frame;
            tap(*b);
        } else if (engine::Button* b = reachable("CoinsRevivBtn");
                   b != nullptr && CanPay(readNumber("CoinsText"), readNumber("Price"))) {
            ++stats_.revives["coins"];
            tap(*b);
        } else if (engine::Button* r = visibleButton("RestartBtn")) {
            finishLevel("restarted");
            // Also after the last level: a page is not closed by the bot being done, and would
            // otherwise stay on the wreck.
            tap(*r);
            restartPressed_ = true;
            if (levelsDone() >= options_.levels) return false;
        }
        return true;
    }
    if (engine::Button* resume = visibleButton("ResumeBtn")) {
        tap(*resume);
        return true;
    }
    if (engine::Button* start = visibleButton("StartBtn")) {
        if (!inLevel_) beginLevel();
        tap(*start);
        return true;
    }
    if (engine::Button* close = visibleButton("CloseMenuBtn")) {
        tap(*close);
        return true;
    }
    if (inLevel_) watch();
    if (inLevel_ && options_.dodge) steer();
    return true;
}

} // namespace app
