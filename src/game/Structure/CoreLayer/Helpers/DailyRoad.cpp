/*
 * Picks the day of a daily run, derives the seeds of its road from that day's text, and keeps the
 * best distances in a small JSON file. Begin copies the day into the current run state; PoolStream
 * and SeedRoadIfActive then work from that copy and do nothing outside daily mode. LoadBests reads
 * and checks the whole file at each call, and RecordBest builds on it: load, compare, then write
 * everything anew.
 */
#include "Structure/CoreLayer/Helpers/DailyRoad.h"

#include "Structure/CoreLayer/RunSlots.h"

#include "engine/Application.h"
#include "engine/Log.h"
#include "engine/Random.h"

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace Structure::CoreLayer::Helpers {

namespace {
constexpr const char* kFileName = "daily-best.json";
constexpr const char* kFormat = "roadblitz-daily-best";
constexpr int kVersion = 1;

/// A year of days is some 10 KB; a file far beyond that is not one the game wrote.
constexpr std::uintmax_t kMaxBytes = 1 << 20;

std::string readAll(const std::filesystem::path& file) {
    // Only a regular file of a bounded size: a pipe or a device would block or never end.
    std::error_code ec;
    // The error-code form makes a failed look-up count as "not a regular file" rather than throw
    // an exception of its own.
    if (!std::filesystem::is_regular_file(file, ec)) throw std::runtime_error("it is not a regular file");
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (ec) throw std::runtime_error("its size cannot be read (" + ec.message() + ")");
    if (size > kMaxBytes)
        throw std::runtime_error("it is " + std::to_string(size) + " bytes, more than the " +
                                 std::to_string(kMaxBytes) + " such a file can be");
    std::ifstream in(file, std::ios::binary);
    if (!in) throw std::runtime_error("it cannot be opened");
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) throw std::runtime_error("it cannot be read");
    return text;
}

/// The days of a file's text; throws std::runtime_error saying what is wrong.
std::map<std::string, int> parseBests(const std::string& text) {
    // With exceptions switched off, malformed text comes back as a discarded value, which the next
    // line turns into a plain message.
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_discarded()) throw std::runtime_error("it is not JSON");
    if (!j.is_object()) throw std::runtime_error("it is not a JSON object");
    if (j.value("format", std::string()) != kFormat)
        throw std::runtime_error(std::string("its format is not \"") + kFormat + "\"");
    const auto version = j.find("version");
    if (version == j.end() || !version->is_number_integer() || version->get<long long>() != kVersion)
        throw std::runtime_error("it is not of version " + std::to_string(kVersion));
    const auto days = j.find("days");
    if (days == j.end() || !days->is_object()) throw std::runtime_error("it has no \"days\" object");
    std::map<std::string, int> bests;
    for (const auto& [day, best] : days->items()) {
        if (!DailyRoad::IsDate(day)) throw std::runtime_error("\"" + day + "\" is not a date (YYYY-MM-DD)");
        // Read as long long before the narrowing to int, so 3000000000 is refused instead of being
        // cut to some other number. One bad entry rejects the whole file.
        if (!best.is_number_integer() || best.get<long long>() < 0 ||
            best.get<long long>() > std::numeric_limits<int>::max())
            throw std::runtime_error("the best of " + day + " is not a whole distance of 0 or more");
        bests[day] = best.get<int>();
    }
    return bests;
}
} // namespace

bool DailyRoad::IsDate(std::string_view text) {
    // The length and both dashes are checked first, so the fixed offsets below stay inside the
    // text.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    int parts[3] = {0, 0, 0};
    const std::size_t starts[3] = {0, 5, 8};
    const std::size_t lengths[3] = {4, 2, 2};
    for (int p = 0; p < 3; ++p) {
        for (std::size_t i = 0; i < lengths[p]; ++i) {
            const char c = text[starts[p] + i];
            if (c < '0' || c > '9') return false;
            // Builds the number digit by digit: "2026" goes 2, 20, 202, 2026.
            parts[p] = parts[p] * 10 + (c - '0');
        }
    }
    using namespace std::chrono;
    // The calendar check refuses 2026-02-30 and month 13, and accepts 2024-02-29.
    return year_month_day{year{parts[0]}, month{unsigned(parts[1])}, day{unsigned(parts[2])}}.ok();
}

std::string DailyRoad::UtcToday() {
    using namespace std::chrono;
    // Rounding down to whole days drops the time of day, so the date changes at midnight UTC
    // whatever the local time zone.
    const year_month_day ymd{floor<days>(system_clock::now())};
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", int(ymd.year()), unsigned(ymd.month()),
                  unsigned(ymd.day()));
    return text;
}

namespace {
// Looked up at each call and not kept, because the state belongs to whichever run slot is at work.
DailyState& daily() {
    return CoreLayer::CoreRunSlot::atWork().daily;
}
} // namespace

std::string DailyRoad::Today() {
    const auto& fixed = daily().fixedToday;
    return fixed ? *fixed : UtcToday();
}

void DailyRoad::FixToday(std::optional<std::string> day) {
    // Checked before anything is stored, so a refused date leaves the former setting in place.
    if (day && !IsDate(*day)) throw std::invalid_argument("'" + *day + "' is not a date (YYYY-MM-DD)");
    daily().fixedToday = std::move(day);
}

namespace {
/// FNV-1a over the text, then a 64-bit mix so that neighbouring names land far apart.
std::uint64_t hashOf(std::string_view text) {
    std::uint64_t h = 14695981039346656037ULL;
    for (const char c : text) {
        // The cast matters for bytes above 127: plain char is signed on some platforms, and the
        // same name would then give another seed there.
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ULL;
    }
    h ^= h >> 30;
    h *= 0xbf58476d1ce4e5b9ULL;
    h ^= h >> 27;
    h *= 0x94d049bb133111ebULL;
    h ^= h >> 31;
    return h;
}
} // namespace

// The text is part of the seed: changing a single character of it gives every day another road.
std::uint64_t DailyRoad::SeedOf(const std::string& day) {
    return hashOf("roadblitz daily road " + day);
}

std::uint64_t DailyRoad::SeedOf(const std::string& day, std::string_view pool) {
    // The pool name follows the day, so two pools of one day get different texts to hash, and
    // neither text equals the one for the day alone.
    return hashOf("roadblitz daily road " + day + " / " + std::string(pool));
}

std::shared_ptr<engine::RandomStream> DailyRoad::PoolStream(std::string_view pool) {
    if (!Active()) return nullptr;
    return std::make_shared<engine::RandomStream>(SeedOf(Day(), pool));
}

void DailyRoad::Begin() {
    DailyState& d = daily();
    // Copied once, so neither midnight nor a later FixToday changes the day of a run already
    // begun.
    d.day = Today();
    d.active = true;
    engine::log().info("daily road of {} (seed {})", d.day, SeedOf(d.day));
}

void DailyRoad::End() {
    // The day itself stays stored; only the mode is switched off.
    daily().active = false;
}

bool DailyRoad::Active() {
    return daily().active;
}

const std::string& DailyRoad::Day() {
    return daily().day;
}

bool DailyRoad::SeedRoadIfActive() {
    const DailyState& d = daily();
    if (!d.active) return false;
    engine::Random::seed(SeedOf(d.day));
    return true;
}

std::string DailyRoad::BestFilePath() {
    return engine::Application::persistentDataPath() + "/" + kFileName;
}

std::map<std::string, int> DailyRoad::LoadBests() {
    const std::filesystem::path file = BestFilePath();
    std::error_code ec;
    // A look-up that fails also counts as no file, since the error-code form then returns false.
    if (!std::filesystem::exists(file, ec)) return {};
    try {
        return parseBests(readAll(file));
    } catch (const std::exception& e) {
        const std::filesystem::path aside = file.string() + ".damaged";
        // Moved away so that the next RecordBest does not write over the unreadable data. An
        // earlier file of that name is replaced.
        std::filesystem::rename(file, aside, ec);
        if (ec)
            engine::log().warn("daily: the best distances in \"{}\" cannot be read ({}) nor set aside ({}); "
                               "the bests start afresh",
                               file.string(), e.what(), ec.message());
        else
            engine::log().warn("daily: the best distances in \"{}\" cannot be read ({}); the file is kept as "
                               "\"{}\" and the bests start afresh",
                               file.string(), e.what(), aside.string());
        return {};
    }
}

std::optional<int> DailyRoad::BestOf(const std::string& day) {
    const auto bests = LoadBests();
    const auto it = bests.find(day);
    // No entry is told apart from a stored best of 0.
    if (it == bests.end()) return std::nullopt;
    return it->second;
}

bool DailyRoad::RecordBest(const std::string& day, int distance) {
    // parseBests would refuse a file holding such an entry, and every other day's best would be
    // lost with it.
    if (!IsDate(day) || distance < 0) return false;
    auto bests = LoadBests();
    const auto it = bests.find(day);
    // A tie is not a new best: with 500 stored, 500 returns false and 501 is written.
    if (it != bests.end() && it->second >= distance) return false;
    bests[day] = distance;

    // The format and version must stay those parseBests asks for, or the next load sets the file
    // aside.
    nlohmann::json j{{"format", kFormat}, {"version", kVersion}, {"days", nlohmann::json::object()}};
    for (const auto& [d, best] : bests)
        j["days"][d] = best;
    // Written beside and moved over the old file, so a cut write never leaves half a file.
    const std::filesystem::path file = BestFilePath();
    const std::filesystem::path part = file.string() + ".part";
    try {
        engine::Application::writeAllText(part, j.dump() + "\n");
        std::filesystem::rename(part, file);
    } catch (const std::exception& e) {
        std::error_code ec;
        // The error-code form keeps a failed removal from throwing out of this handler.
        std::filesystem::remove(part, ec);
        engine::log().warn("daily: the best distance of {} ({}) could not be written to \"{}\": {}", day,
                           distance, file.string(), e.what());
        return false;
    }
    engine::log().info("daily: new best distance of {}: {}", day, distance);
    return true;
}

} // namespace Structure::CoreLayer::Helpers
