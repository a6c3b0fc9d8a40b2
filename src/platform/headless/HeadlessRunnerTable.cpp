// The runner table of a build that shows nothing: the fixed-step runner alone.

#include "platform/headless/HeadlessRunner.h"

namespace platform::services {

std::span<const RunnerEntry> runners() {
    static constexpr RunnerEntry kTable[] = {{"headless", &headless::headlessRunner}};
    return kTable;
}

} // namespace platform::services
