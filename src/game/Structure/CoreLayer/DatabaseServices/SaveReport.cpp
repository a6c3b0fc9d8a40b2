#include "Structure/CoreLayer/DatabaseServices/SaveReport.h"

#include "Structure/CoreLayer/Helpers/AndroidHelper.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/SqliteDataContext.h"

#include "engine/Log.h"

namespace Structure::CoreLayer::DatabaseServices {

using InfraStructureLayer::Database::SqliteDatabase::SqliteDataContext;

int SaveReport::failedSaves = 0;
bool SaveReport::unsaved = false;
std::string SaveReport::reason;

int SaveReport::StorageFailures() {
    return SqliteDataContext::StorageFailures();
}

void SaveReport::Written(bool ok) {
    if (ok) {
        if (unsaved)
            engine::log().info("progress saved again in '{}'", SqliteDataContext::DatabaseFilePath());
        unsaved = false;
        return;
    }
    ++failedSaves;
    if (unsaved) return; // told once; the next write point tries again
    unsaved = true;
    const std::string failure = SqliteDataContext::LastStorageFailure();
    reason = SqliteDataContext::PlainReason(failure);
    engine::log().error("progress could not be saved in '{}': {} ({}); it is written again at the next save",
                        SqliteDataContext::DatabaseFilePath(), reason, failure);
    Helpers::AndroidHelper::ShowAndroidToastMessage("Progress could not be saved: " + reason);
}

void SaveReport::Reset() {
    failedSaves = 0;
    unsaved = false;
    reason.clear();
}

} // namespace Structure::CoreLayer::DatabaseServices
