/*
 * Creates and tears down the core's run state, controlling when the update services end relative
 * to the other members.
 */
#include "Structure/CoreLayer/RunSlots.h"

#include "Structure/CoreLayer/DatabaseServices/GameTypeUpdateService.h"
#include "Structure/CoreLayer/DatabaseServices/SettingsUpdateService.h"

namespace Structure::CoreLayer {

// Defined here rather than in the header, where the two service classes are only declared:
// unique_ptr needs the complete type to delete them.
CoreRunSlot::CoreRunSlot() = default;

CoreRunSlot::~CoreRunSlot() {
    // Inside the destructor body the other members are still alive, so a write made by a service
    // as it ends can still be counted in writeFailures. The game type services end before the
    // settings service.
    gameTypeServices.clear();
    settingsService.reset();
}

} // namespace Structure::CoreLayer
