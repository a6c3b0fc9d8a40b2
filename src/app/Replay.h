#pragma once
// Input replays: a run is the seed, the options that shape it, the frame steps and every input
// event the engine took, with the frame it took it in. Played back with the same content, the
// run reaches the same state frame for frame, so a fault seen once can be played again.
//
// The file is text, one JSON value a line:
//   {"format":"roadblitz-replay","version":2,"seed":...,"options":{...,"daily":false,"day":"2026-12-24"},
//    "screen":[540,960],"start":{"level":4,"coins":2600,"car":1,"gun":2}}
//   {"f":120,"in":[["down",270.0,480.0],["key+","Left"]]}     input the engine took in frame 120
//   {"f":121,"dt":0.0171}                                      a frame step other than 1/60 s
//   {"outcome":{"level":5,"coins":3100,"car":1,"gun":2}}       the save as the run left it
//   {"end":10473,"check":"<hex>"}                              frames run, checksum of the lines above
// "screen" is the size of the screen the pointer positions are in; "start" the save the run began
// on (null: a new game), "outcome" the save it left (null: it could not be read). A file of another
// version (version 1 recorded neither the screen nor the save), one bigger than kMaxBytes or not a
// regular file, one without its end line (a run cut short writes none) or one whose checksum does
// not match is refused with a message naming the file and what is wrong.
//
// The recording is written beside its file (FILE.part) and moved over it once whole, so a run cut
// short or a full disk leaves the file there was, never a cut or empty one.

#include "RunStart.h"
#include "engine/Input.h"

#include <cstdint>
#include <fstream>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

struct ReplayError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// What a replay needs to start the same run again.
struct ReplayHeader {
    unsigned long long seed = 0;
    std::string scene = "boot";
    std::string ads = "ready";
    bool autoplay = false;
    bool autoplayDodges = true;
    int levels = 1;
    /// Began on the daily road (--daily).
    bool daily = false;
    /// The day the run took as today (YYYY-MM-DD), for the daily road; empty in older files.
    std::string day;
    /// The screen the pointer positions were taken on, in pixels.
    int width = 540;
    int height = 960;
    /// The save the run began on; none: a new game.
    std::optional<SaveState> start;
};

class ReplayWriter {
public:
    static constexpr int kVersion = 2;
    /// Replays bigger than this are refused unread (an hour of a windowed run is about 7 MB).
    static constexpr long long kMaxBytes = 64LL << 20;
    static constexpr double kDefaultStep = 1.0 / 60.0;

    /// Opens the file and writes the header; throws ReplayError when it cannot be written.
    ReplayWriter(const std::string& file, const ReplayHeader& header);
    ~ReplayWriter();
    ReplayWriter(const ReplayWriter&) = delete;
    ReplayWriter& operator=(const ReplayWriter&) = delete;

    void frameStep(long long frame, double seconds);
    void input(long long frame, const engine::InputEvent& event);
    /// Writes the outcome and end lines and moves the recording over its file; a writer destroyed
    /// without it leaves the file as it was. Throws ReplayError when the recording could not be
    /// written whole (the file is then left as it was).
    void finish(long long frames, const std::optional<SaveState>& outcome);
    [[nodiscard]] const std::string& file() const { return file_; }

private:
    void flushFrame();
    void line(const std::string& text);

    std::string file_;
    std::string part_;
    std::ofstream out_;
    std::uint64_t check_;
    long long frame_ = -1;
    double step_ = kDefaultStep;
    std::vector<engine::InputEvent> events_;
    bool finished_ = false;
};

class Replay {
public:
    /// Reads and checks the whole file; throws ReplayError naming the file and the fault.
    static Replay load(const std::string& file);

    [[nodiscard]] const ReplayHeader& header() const { return header_; }
    [[nodiscard]] long long frames() const { return frames_; }
    /// The frame step of a frame (1/60 s unless the recording said otherwise).
    [[nodiscard]] double stepOf(long long frame) const;
    /// The input the engine took in a frame, in order.
    [[nodiscard]] const std::vector<engine::InputEvent>& inputOf(long long frame) const;
    /// The save as the recorded run left it; none when it could not be read.
    [[nodiscard]] const std::optional<SaveState>& outcome() const { return outcome_; }

private:
    ReplayHeader header_;
    std::optional<SaveState> outcome_;
    long long frames_ = 0;
    std::map<long long, double> steps_;
    std::map<long long, std::vector<engine::InputEvent>> input_;
};

} // namespace app
