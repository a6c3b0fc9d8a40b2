#include "Structure/DataFiles.h"

#include "Structure/CoreLayer/RunSlots.h"
#include "Structure/Globals.h"

#include "engine/Application.h"

namespace Structure::DataFiles {

std::string DatabaseFile() {
    const std::string& chosen = CoreLayer::CoreRunSlot::atWork().databaseFile;
    return chosen.empty() ? Globals::BaseDataPath() + "sqliteDatabase.db" : chosen;
}

std::string BackupFile() {
    return Globals::BaseDataPath() + "sqliteDatabase.backup.db";
}

std::string ExceptionLog() {
    return engine::Application::persistentDataPath() + "/" + "exception2.txt";
}

} // namespace Structure::DataFiles
