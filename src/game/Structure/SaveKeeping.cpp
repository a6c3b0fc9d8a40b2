#include "Structure/SaveKeeping.h"

#include "Structure/CoreLayer/DatabaseServices/SaveReport.h"
#include "Structure/DataFiles.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/SqliteDataContext.h"

#include "engine/Log.h"

#include <exception>

namespace Structure::SaveKeeping {

using InfraStructureLayer::Database::SqliteDatabase::SqliteDataContext;

void RestingPoint() {
    (void)SqliteDataContext::Checkpoint();
}

void LevelEnded() {
    RestingPoint();
    // Progress that did not reach the file is not what a backup should hold; the file is then as
    // it was at the last backup, which stays.
    if (CoreLayer::DatabaseServices::SaveReport::Unsaved()) return;
    try {
        SqliteDataContext::BackUpTo(DataFiles::BackupFile());
    } catch (const std::exception& e) {
        // The backup is a spare: the save itself is written, and the next level end tries again.
        engine::log().warn("saves: no backup kept at this level end: {}", e.what());
    }
}

} // namespace Structure::SaveKeeping
