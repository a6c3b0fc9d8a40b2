/*
 * Books each removed enemy under the cause open at that moment. A CauseScope swaps the census's
 * cause in and puts the former one back when it ends, and EnemyRemoved reads it in between.
 */
#include "Structure/CoreLayer/Helpers/Census.h"

namespace Structure::CoreLayer::Helpers {

const char* Census::Name(Cause cause) {
    switch (cause) {
    case Cause::Guns: return "guns";
    case Cause::Gifts: return "gifts";
    case Cause::Rammed: return "rammed";
    case Cause::Collision: return "collision";
    case Cause::Barrier: return "barrier";
    case Cause::Cleanup: return "cleanup";
    case Cause::Other: break;
    }
    return "other";
}

Census::CauseScope::CauseScope(Census* census, Cause cause) : _census(census) {
    if (_census == nullptr) return;
    // Scopes must close in reverse order: Gifts opened inside Guns hands Guns back.
    _previous = _census->_cause;
    _census->_cause = cause;
}

Census::CauseScope::~CauseScope() {
    if (_census != nullptr) _census->_cause = _previous;
}

void Census::EnemyRemoved(const std::string& kind, bool ahead) {
    Enemies& e = _enemies[kind];
    ++e.removed[Name(_cause)];
    // Only clean-up removals are split by side.
    if (_cause != Cause::Cleanup) return;
    if (ahead) {
        ++e.cleanupAhead;
    } else {
        ++e.cleanupBehind;
    }
}

void Census::EnemyVolley(int projectiles) {
    ++_volleys;
    _enemyProjectiles += projectiles;
}

} // namespace Structure::CoreLayer::Helpers
