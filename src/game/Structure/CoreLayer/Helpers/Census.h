#pragma once
// What happened in one run of the level, counted where it happens: the enemies that came and how
// each one went, the fighting enemies that caught the car and how long they held station, the
// enemies' fire, the hits the car took and the rockets of the missile battery. The game controller
// owns the run's census; the run report (the autoplay line) reads it at the level's end.
//
// How an enemy went is told by whoever makes it go: a handler that is about to destroy an enemy,
// or hurt one so that it may die, opens a `Cause` for the length of that call, and the enemy
// records the cause that is open when it is destroyed (once; "other" when none is open).

#include <map>
#include <string>

namespace Structure::CoreLayer::Helpers {

class Census {
public:
    enum class Cause { Other, Guns, Gifts, Rammed, Collision, Barrier, Cleanup };
    static const char* Name(Cause cause);

    /// Opens a cause on a census (none: nothing) for its own lifetime; causes nest.
    class CauseScope {
    public:
        CauseScope(Census* census, Cause cause);
        ~CauseScope();
        CauseScope(const CauseScope&) = delete;
        CauseScope& operator=(const CauseScope&) = delete;

    private:
        Census* _census;
        Cause _previous = Cause::Other;
    };

    /// The enemies of one kind (by the tag of their root object).
    struct Enemies {
        int spawned = 0;
        /// How they went, by cause name ("guns", "gifts", "rammed", "collision", "barrier",
        /// "cleanup", "other").
        std::map<std::string, int> removed;
        /// Of those removed by the clean-up volume: with their centre behind the car, or beside or
        /// ahead of it.
        int cleanupBehind = 0;
        int cleanupAhead = 0;
    };

    void EnemySpawned(const std::string& kind) { ++_enemies[kind].spawned; }
    /// `ahead`: the enemy's centre was not behind the car's when it went.
    void EnemyRemoved(const std::string& kind, bool ahead);
    void FightingEnemyCaughtCar() { ++_caught; }
    void StationHeld(double seconds) { _stationSeconds += seconds; }
    /// An enemy's volley of `projectiles` shots (a gun pair fires every gun at once, a turret one).
    void EnemyVolley(int projectiles);
    /// A hit the car took, by source: "barrier", "enemyProjectile", "ramming".
    void CarHit(const std::string& source) { ++_hits[source]; }
    void RocketLaunched() { ++_rocketsLaunched; }
    void RocketStruck() { ++_rocketStrikes; }

    [[nodiscard]] Cause OpenCause() const { return _cause; }
    [[nodiscard]] const std::map<std::string, Enemies>& EnemiesByKind() const { return _enemies; }
    [[nodiscard]] int Caught() const { return _caught; }
    [[nodiscard]] double StationSeconds() const { return _stationSeconds; }
    [[nodiscard]] int Volleys() const { return _volleys; }
    [[nodiscard]] int EnemyProjectiles() const { return _enemyProjectiles; }
    [[nodiscard]] const std::map<std::string, int>& Hits() const { return _hits; }
    [[nodiscard]] int RocketsLaunched() const { return _rocketsLaunched; }
    [[nodiscard]] int RocketStrikes() const { return _rocketStrikes; }

private:
    Cause _cause = Cause::Other;
    std::map<std::string, Enemies> _enemies;
    int _caught = 0;
    double _stationSeconds = 0;
    int _volleys = 0;
    int _enemyProjectiles = 0;
    std::map<std::string, int> _hits;
    int _rocketsLaunched = 0;
    int _rocketStrikes = 0;
};

} // namespace Structure::CoreLayer::Helpers
