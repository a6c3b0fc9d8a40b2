// The browser build's runner table: the fixed-step runner and the page.

#include "platform/headless/HeadlessRunner.h"
#include "platform/web/WebRunner.h"

namespace platform::services {

std::span<const RunnerEntry> runners() {
    static constexpr RunnerEntry kTable[] = {{"headless", &headless::headlessRunner},
                                             {"web", &web::webRunner}};
    return kTable;
}

} // namespace platform::services
