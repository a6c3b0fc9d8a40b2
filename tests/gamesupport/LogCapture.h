#pragma once
// Catches what the development log says while it lives.

#include "engine/Log.h"

#include <spdlog/sinks/ringbuffer_sink.h>

#include <memory>
#include <string>
#include <vector>

namespace game_support {

class LogCapture {
public:
    LogCapture() { engine::log().sinks().push_back(sink_); }
    ~LogCapture() {
        auto& sinks = engine::log().sinks();
        std::erase(sinks, sink_);
    }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Every line logged so far (up to the last 256), formatted.
    [[nodiscard]] std::vector<std::string> lines() const { return sink_->last_formatted(); }
    /// The same lines joined, for a search over all of them.
    [[nodiscard]] std::string text() const {
        std::string all;
        for (const std::string& line : lines())
            all += line;
        return all;
    }

private:
    std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_ =
        std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256);
};

} // namespace game_support
