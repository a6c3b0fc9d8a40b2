#include "Structure/DataFiles.h"

#include "Structure/CoreLayer/RunSlots.h"
#include "Structure/Globals.h"

#include "engine/Application.h"

namespace Structure::DataFiles {

std::string DatabaseFile() {
    // Outside any run (the save tools' checks before a run begins) no other file was chosen.
    engine::RunState* run = engine::RunState::atWorkOrNull();
    const auto* slot = run != nullptr ? run->find<CoreLayer::CoreRunSlot>() : nullptr;
    if (slot != nullptr && !slot->databaseFile.empty()) return slot->databaseFile;
    return Globals::BaseDataPath() + "sqliteDatabase.db";
}

std::string BackupFile() {
    return Globals::BaseDataPath() + "sqliteDatabase.backup.db";
}

std::string ExceptionLog() {
    return engine::Application::persistentDataPath() + "/" + "exception2.txt";
}

} // namespace Structure::DataFiles
