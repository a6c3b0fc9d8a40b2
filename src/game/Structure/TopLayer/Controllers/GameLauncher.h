#pragma once
// The first component of the level scene: on creation it creates the database tables and seeds
// them from the authored content, before the game controller reads game type 1.
//
// A failure is written to the exception log (the persistent data folder + "/exception2.txt": the
// message on one line, then where it happened on the next; the file is replaced each time) and
// recorded in the StartupReport; the scene goes on loading and its game controller, which finds the
// record, stops there and tells the player the reason. A failed seeding has written nothing (it runs
// in one transaction), so the player's progress is as it was.

#include "engine/GameObject.h"

#include <string>

namespace Structure::TopLayer::Controllers {

class GameLauncher : public engine::Component {
public:
    void onCreate() override;

    static std::string ExceptionLogPath();
};

} // namespace Structure::TopLayer::Controllers
