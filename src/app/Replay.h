#pragma once
// Input replays: a run is the seed, the options that shape it, the frame steps and every input
// event the engine took, with the frame it took it in. Played back with the same content, the
// run reaches the same state frame for frame, so a fault seen once can be played again.
//
// The file is text, one JSON value a line:
//   {"format":"roadblitz-replay","version":1,"seed":...,"options":{...,"daily":false,"day":"2026-12-24"}}
//   {"f":120,"in":[["down",270.0,480.0],["key+","Left"]]}     input the engine took in frame 120
//   {"f":121,"dt":0.0171}                                      a frame step other than 1/60 s
//   {"end":10473,"check":"<hex>"}                              frames run, checksum of the lines above
// A file of another version, one without its end line (a run cut short writes none) or one whose
// checksum does not match is refused with a message naming the file and what is wrong.

#include "engine/Input.h"

#include <cstdint>
#include <fstream>
#include <map>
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
};

class ReplayWriter {
public:
    static constexpr int kVersion = 1;
    static constexpr double kDefaultStep = 1.0 / 60.0;

    /// Opens the file and writes the header; throws ReplayError when it cannot be written.
    ReplayWriter(const std::string& file, const ReplayHeader& header);
    ~ReplayWriter();
    ReplayWriter(const ReplayWriter&) = delete;
    ReplayWriter& operator=(const ReplayWriter&) = delete;

    void frameStep(long long frame, double seconds);
    void input(long long frame, const engine::InputEvent& event);
    /// Writes the end line; a writer destroyed without it leaves a file that replay refuses.
    void finish(long long frames);
    [[nodiscard]] const std::string& file() const { return file_; }

private:
    void flushFrame();
    void line(const std::string& text);

    std::string file_;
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

private:
    ReplayHeader header_;
    long long frames_ = 0;
    std::map<long long, double> steps_;
    std::map<long long, std::vector<engine::InputEvent>> input_;
};

} // namespace app
