// The desktop build's runner table: the fixed-step runner and the SDL window.

#include "platform/headless/HeadlessRunner.h"
#include "platform/sdl/DesktopRunner.h"

namespace platform::services {

std::span<const RunnerEntry> runners() {
    static constexpr RunnerEntry kTable[] = {{"headless", &headless::headlessRunner},
                                             {"desktop", &sdl::desktopRunner}};
    return kTable;
}

} // namespace platform::services
