#pragma once
// The first component of the level scene: on creation it creates the database tables and seeds
// them from the authored content, before the game controller reads game type 1.
//
// A failure does not stop the scene: it is written to the exception log (the persistent data
// folder + "/exception2.txt": the message on one line, then where it happened on the next; the
// file is replaced each time) and the scene goes on loading.

#include "engine/GameObject.h"

#include <string>

namespace Structure::TopLayer::Controllers {

class GameLauncher : public engine::Component {
public:
    void onCreate() override;

    static std::string ExceptionLogPath();
};

} // namespace Structure::TopLayer::Controllers
