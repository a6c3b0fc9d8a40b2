/*
 * Looks a runner up by walking the build's table in order: the first matching row wins, and no
 * match gives nullptr.
 */
#include "platform/services/Runner.h"

namespace platform::services {

const IRunner* findRunner(std::string_view name) {
    for (const RunnerEntry& entry : runners())
        if (entry.name == name) return &entry.runner();
    return nullptr;
}

const IRunner* shownRunner() {
    for (const RunnerEntry& entry : runners())
        if (entry.runner().showsGame()) return &entry.runner();
    return nullptr;
}

} // namespace platform::services
