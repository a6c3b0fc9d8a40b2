/*
 * Hands callers one shared, colored logger that lives until program exit.
 */
#include "engine/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>

namespace engine {
spdlog::logger& log() {
    // Initialized once, even with racing threads; spdlog throws if a name is registered twice.
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto l = spdlog::stderr_color_mt("roadblitz");
        l->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
        return l;
    }();
    return *logger;
}
} // namespace engine
