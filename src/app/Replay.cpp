/*
 * Records a run as lines of JSON and reads such a recording back. The writer gathers one frame's
 * step and events in memory and writes a line once another frame begins or the run finishes, and
 * then only if the frame had events or an unusual step. Lines before the end line feed a running
 * checksum that the end line carries; loading folds in the same lines in the same order and
 * compares. Recording goes to a .part file, which finish moves into place and the destructor
 * deletes if finish was not called. A loaded replay stores just the frames that have a line, and
 * its lookups give defaults for the rest.
 */
#include "Replay.h"

#include "Structure/CoreLayer/Helpers/DailyRoad.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <iostream>
#include <system_error>

namespace app {

namespace {

// Written into the header and required by load, so changing it makes existing recordings
// unreadable.
constexpr const char* kFormat = "roadblitz-replay";

// FNV-1a over the lines as written, newline included.
constexpr std::uint64_t kCheckStart = 1469598103934665603ULL;
std::uint64_t fnv(std::uint64_t h, const std::string& text) {
    // Bytes are taken as unsigned, so text beyond ASCII gives the same sum whether plain char is
    // signed or not.
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ULL;
    }
    // The newline is folded in here because neither side has it in the text: the writer adds it on
    // output and getline strips it on reading.
    h ^= '\n';
    h *= 1099511628211ULL;
    return h;
}

// These names are part of the file format. eventFrom compares against them too, so the two
// directions cannot drift apart.
const char* kindName(engine::InputKind k) {
    switch (k) {
    case engine::InputKind::PointerDown:
        return "down";
    case engine::InputKind::PointerMove:
        return "move";
    case engine::InputKind::PointerUp:
        return "up";
    case engine::InputKind::KeyDown:
        return "key+";
    case engine::InputKind::KeyUp:
        return "key-";
    }
    // Reached only by a value outside the five kinds; eventFrom does not accept this name back.
    return "?";
}

bool isPointer(engine::InputKind k) {
    return k == engine::InputKind::PointerDown || k == engine::InputKind::PointerMove ||
           k == engine::InputKind::PointerUp;
}

// Turns one entry of a frame's "in" list into an event: ["down",270.0,480.0] gives a position,
// ["key+","Left"] a key. A missing or mistyped element throws, and load reports it with its line.
engine::InputEvent eventFrom(const nlohmann::json& j) {
    const std::string kind = j.at(0).get<std::string>();
    for (engine::InputKind k :
         {engine::InputKind::PointerDown, engine::InputKind::PointerMove, engine::InputKind::PointerUp,
          engine::InputKind::KeyDown, engine::InputKind::KeyUp}) {
        if (kind != kindName(k)) continue;
        engine::InputEvent e{k, {0, 0}, {}};
        if (isPointer(k))
            e.position = {j.at(1).get<float>(), j.at(2).get<float>()};
        else
            e.key = j.at(1).get<std::string>();
        return e;
    }
    throw std::invalid_argument("unknown input kind '" + kind + "'");
}

// None becomes JSON null, which stateFrom turns back into none, so "no save" survives the round
// trip.
nlohmann::json stateJson(const std::optional<SaveState>& s) {
    if (!s) return nullptr;
    return {{"level", s->level}, {"coins", s->coins}, {"car", s->car}, {"gun", s->gun}};
}

/// A save state from a replay, every number within what a save can hold.
std::optional<SaveState> stateFrom(const nlohmann::json& j, const char* what) {
    if (j.is_null()) return std::nullopt;
    // Reads one field and checks its range. A level of 0 in the start state gives "its start level
    // is 0, outside 1..1000000000"; load passes that text on with the file and line.
    const auto number = [&](const char* name, long long lo, long long hi) {
        const long long v = j.at(name).get<long long>();
        if (v < lo || v > hi)
            throw std::domain_error(fmt::format("its {} {} is {}, outside {}..{}", what, name, v, lo, hi));
        return v;
    };
    // Braces evaluate left to right, so with several bad fields the first one in this order is
    // reported. The order must match the members of SaveState.
    return SaveState{number("level", 1, 1'000'000'000), number("coins", 0, 2'147'483'647),
                     number("car", 1, 1'000'000'000), number("gun", 1, 1'000'000'000)};
}

} // namespace

// ---- Writing ----

ReplayWriter::ReplayWriter(const std::string& file, const ReplayHeader& header)
    : file_(file), part_(file + ".part"), out_(part_, std::ios::trunc), check_(kCheckStart) {
    if (!out_) throw ReplayError("cannot write the replay file '" + part_ + "'");
    nlohmann::json h{{"format", kFormat},
                     {"version", kVersion},
                     {"seed", header.seed},
                     {"options",
                      {{"scene", header.scene},
                       {"ads", header.ads},
                       {"autoplay", header.autoplay},
                       {"dodge", header.autoplayDodges},
                       {"levels", header.levels},
                       {"daily", header.daily},
                       {"day", header.day}}},
                     {"screen", {header.width, header.height}},
                     {"start", stateJson(header.start)}};
    // The header goes through line() like the rest, so a changed seed or option also breaks the
    // checksum.
    line(h.dump());
}

ReplayWriter::~ReplayWriter() {
    // A run cut short (an exception through the app) leaves no end line: replay says so. The
    // frame kept in memory is written if it can be; a destructor must not throw while another
    // exception may be unwinding the app.
    // The file there was stays; the unfinished recording goes.
    try {
        // After finish there is nothing to remove: the .part file was either moved or already
        // deleted there.
        if (!finished_) {
            // Closed first, since some platforms refuse to delete an open file. Events still held
            // in memory are dropped with it.
            out_.close();
            std::error_code ec;
            std::filesystem::remove(part_, ec);
        }
    } catch (const std::exception& e) {
        std::cerr << "replay: the unfinished recording could not be removed: " << e.what() << '\n';
    }
}

// Sum and output are updated together. Anything written to out_ directly stays outside the
// checksum, which is right for the end line alone.
void ReplayWriter::line(const std::string& text) {
    check_ = fnv(check_, text);
    out_ << text << '\n';
}

// Writes the gathered frame, if it holds anything worth a line, and clears it. A frame with the
// default step and no input leaves no line, and stepOf and inputOf later give exactly those
// defaults.
void ReplayWriter::flushFrame() {
    if (frame_ < 0) return;
    // The tolerance absorbs rounding in a computed 1/60. A step of 0.0171 differs by about 0.0004
    // and is written.
    const bool odd = std::abs(step_ - kDefaultStep) > 1e-12;
    if (odd || !events_.empty()) {
        nlohmann::json j{{"f", frame_}};
        if (odd) j["dt"] = step_;
        if (!events_.empty()) {
            nlohmann::json in = nlohmann::json::array();
            for (const engine::InputEvent& e : events_) {
                if (isPointer(e.kind))
                    in.push_back({kindName(e.kind), e.position.x, e.position.y});
                else
                    in.push_back({kindName(e.kind), e.key});
            }
            j["in"] = std::move(in);
        }
        line(j.dump());
    }
    // A negative number marks that no frame is pending, so a second flush does nothing.
    frame_ = -1;
    step_ = kDefaultStep;
    events_.clear();
}

// Opening a new frame flushes the one before. A repeated call for the same frame keeps the last
// step and the events gathered so far. Frames should count from 1, as load refuses lower numbers.
void ReplayWriter::frameStep(long long frame, double seconds) {
    if (frame != frame_) flushFrame();
    frame_ = frame;
    step_ = seconds;
}

// May come before or after frameStep for the same frame. If it opens the frame, the step stays at
// the default until frameStep sets it.
void ReplayWriter::input(long long frame, const engine::InputEvent& event) {
    if (frame != frame_) {
        flushFrame();
        frame_ = frame;
    }
    events_.push_back(event);
}

void ReplayWriter::finish(long long frames, const std::optional<SaveState>& outcome) {
    if (finished_) return;
    // Set before the writing, so a call after a failed one does not write again.
    finished_ = true;
    // The last frame has no successor to flush it, and its line must come before the outcome.
    flushFrame();
    line(nlohmann::json{{"outcome", stateJson(outcome)}}.dump());
    // Taken after the outcome line, so it covers that too. It is stored as 16 hex digits of text,
    // since many JSON readers lose digits of integers above 2^53.
    const std::string check = fmt::format("{:016x}", check_);
    out_ << nlohmann::json{{"end", frames}, {"check", check}}.dump() << '\n';
    // Closing pushes out buffered data, so the stream is tested only afterwards; an earlier write
    // error is still set in its state then.
    out_.close();
    std::error_code ec;
    if (!out_) {
        std::filesystem::remove(part_, ec);
        throw ReplayError("the replay file '" + part_ +
                          "' could not be written whole (is the disk full?); '" + file_ +
                          "' is left as it was");
    }
    std::filesystem::rename(part_, file_, ec);
    if (ec) {
        std::filesystem::remove(part_, ec);
        throw ReplayError("the recording could not be moved over '" + file_ + "': " + ec.message());
    }
}

// ---- Reading ----

Replay Replay::load(const std::string& file) {
    // Only a regular file of a bounded size: a device, a pipe or a huge file is never read.
    std::error_code ec;
    // Follows links, so a link to a regular file is accepted. The type is checked before opening
    // because opening a pipe could block.
    const auto status = std::filesystem::status(file, ec);
    if (ec || !std::filesystem::exists(status))
        throw ReplayError("cannot read the replay file '" + file + "': no such file");
    if (!std::filesystem::is_regular_file(status))
        throw ReplayError("the replay file '" + file +
                          "' is not a regular file (a device, a pipe or a folder)");
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) throw ReplayError("cannot read the replay file '" + file + "': " + ec.message());
    if (size > std::uintmax_t(ReplayWriter::kMaxBytes))
        throw ReplayError(
            fmt::format("the replay file '{}' is {} bytes, more than a replay can be ({} bytes)", file, size,
                        ReplayWriter::kMaxBytes));
    std::ifstream in(file);
    if (!in) throw ReplayError("cannot read the replay file '" + file + "'");
    Replay r;
    std::uint64_t check = kCheckStart;
    std::string text;
    long long number = 0;
    bool ended = false;
    // Builds the error without throwing it. The line number is captured by reference, so the
    // message names the line being read at that moment.
    const auto fault = [&](const std::string& what) {
        return ReplayError(
            fmt::format("the replay file '{}' cannot be played: line {}: {}", file, number, what));
    };
    while (std::getline(in, text)) {
        ++number;
        if (ended) throw fault("there is more after the end line");
        // With exceptions off, bad JSON comes back as a discarded value, tested on the next line.
        nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
        if (j.is_discarded() || !j.is_object()) throw fault("not a JSON object (the file is damaged)");
        try {
            if (number == 1) {
                if (j.value("format", "") != kFormat) throw fault("not a replay of this game");
                // A missing version reads as 0 and is refused like any other mismatch.
                const int version = j.value("version", 0);
                if (version != ReplayWriter::kVersion)
                    throw fault(fmt::format("a replay of version {}, this game plays version {}{}", version,
                                            ReplayWriter::kVersion,
                                            version == 1
                                                ? " (version 1 did not record the screen and the save "
                                                  "the run began on, so it cannot be played faithfully)"
                                                : ""));
                r.header_.seed = j.at("seed").get<unsigned long long>();
                const nlohmann::json& o = j.at("options");
                r.header_.scene = o.at("scene").get<std::string>();
                r.header_.ads = o.at("ads").get<std::string>();
                r.header_.autoplay = o.at("autoplay").get<bool>();
                r.header_.autoplayDodges = o.at("dodge").get<bool>();
                r.header_.levels = o.at("levels").get<int>();
                // The daily road: whether the run began on it, and the day it took as today.
                r.header_.daily = o.value("daily", false);
                r.header_.day = o.value("day", std::string());
                // An empty day is allowed, as older recordings have none.
                if (!r.header_.day.empty() &&
                    !Structure::CoreLayer::Helpers::DailyRoad::IsDate(r.header_.day))
                    throw fault("its day '" + r.header_.day + "' is not a date (YYYY-MM-DD)");
                const nlohmann::json& screen = j.at("screen");
                r.header_.width = screen.at(0).get<int>();
                r.header_.height = screen.at(1).get<int>();
                if (r.header_.width < 64 || r.header_.height < 64 || r.header_.width > 8192 ||
                    r.header_.height > 8192)
                    throw fault(fmt::format("its screen {}x{} is outside 64..8192", r.header_.width,
                                            r.header_.height));
                r.header_.start = stateFrom(j.at("start"), "start");
            } else if (j.contains("outcome")) {
                r.outcome_ = stateFrom(j.at("outcome"), "outcome");
            } else if (j.contains("end")) {
                // The sum so far covers the lines before this one, matching what finish had when
                // it wrote the value.
                if (j.at("check").get<std::string>() != fmt::format("{:016x}", check))
                    throw fault("its checksum does not match (the file was changed or damaged)");
                r.frames_ = j.at("end").get<long long>();
                ended = true;
                continue;
            } else {
                const long long f = j.at("f").get<long long>();
                if (f < 1) throw fault("a frame number below 1");
                if (j.contains("dt")) {
                    const double dt = j.at("dt").get<double>();
                    // Phrased as a negated range so that a NaN would be refused as well.
                    if (!(dt >= 0 && dt <= 1)) throw fault("a frame step outside 0..1 s");
                    r.steps_[f] = dt;
                }
                if (j.contains("in")) {
                    // Events are appended, so two lines for one frame add up in file order,
                    // whereas a repeated "dt" replaces the earlier one.
                    auto& events = r.input_[f];
                    for (const nlohmann::json& e : j.at("in"))
                        events.push_back(eventFrom(e));
                }
            }
        } catch (const ReplayError&) {
            // These already name the file and line. They must be caught first, or the general
            // handler below would wrap them again.
            throw;
        } catch (const std::domain_error& e) {
            throw fault(e.what());
        } catch (const std::exception& e) {
            throw fault(std::string("a field is missing or of the wrong kind (") + e.what() + ")");
        }
        // Folded in only after the line was handled, so the end line is compared with a sum that
        // excludes itself.
        check = fnv(check, text);
    }
    if (number == 0) throw fault("the file is empty");
    if (!ended) throw fault("it has no end line (the run that wrote it was cut short, or the file was cut)");
    return r;
}

double Replay::stepOf(long long frame) const {
    auto it = steps_.find(frame);
    return it == steps_.end() ? ReplayWriter::kDefaultStep : it->second;
}

const std::vector<engine::InputEvent>& Replay::inputOf(long long frame) const {
    // Shared empty list, so a reference can be returned for frames without input. A reference to
    // recorded events lasts as long as the replay.
    static const std::vector<engine::InputEvent> none;
    auto it = input_.find(frame);
    return it == input_.end() ? none : it->second;
}

} // namespace app
