/*
 * Composes the full paths of the game's data files anew on each call.
 */
#include "Structure/DataFiles.h"

#include "Structure/Globals.h"

#include "engine/Application.h"

namespace Structure::DataFiles {

std::string DatabaseFile() {
    // BaseDataPath() already ends in "/".
    return Globals::BaseDataPath() + "sqliteDatabase.db";
}

std::string ExceptionLog() {
    return engine::Application::persistentDataPath() + "/" + "exception2.txt";
}

} // namespace Structure::DataFiles
