#include "Structure/CoreLayer/DatabaseServices/SaveReport.h"

#include "Structure/CoreLayer/Helpers/AndroidHelper.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/SqliteDataContext.h"
#include "Structure/ProcessState.h"

#include "engine/Log.h"

namespace Structure::CoreLayer::DatabaseServices {

using InfraStructureLayer::Database::SqliteDatabase::SqliteDataContext;

namespace {
WriteFailures& failures() {
    return ProcessState::current().writeFailures;
}
} // namespace

int SaveReport::FailedSaves() {
    return failures().failedSaves;
}

bool SaveReport::Unsaved() {
    return failures().unsaved;
}

const std::string& SaveReport::Reason() {
    return failures().unsavedReason;
}

int SaveReport::StorageFailures() {
    return SqliteDataContext::StorageFailures();
}

void SaveReport::Written(bool ok) {
    WriteFailures& f = failures();
    if (ok) {
        if (f.unsaved)
            engine::log().info("progress saved again in '{}'", SqliteDataContext::DatabaseFilePath());
        f.unsaved = false;
        return;
    }
    ++f.failedSaves;
    if (f.unsaved) return; // told once; the next write point tries again
    f.unsaved = true;
    const std::string failure = SqliteDataContext::LastStorageFailure();
    f.unsavedReason = SqliteDataContext::PlainReason(failure);
    const std::string& reason = f.unsavedReason;
    engine::log().error("progress could not be saved in '{}': {} ({}); it is written again at the next save",
                        SqliteDataContext::DatabaseFilePath(), reason, failure);
    Helpers::AndroidHelper::ShowAndroidToastMessage("Progress could not be saved: " + reason);
}

} // namespace Structure::CoreLayer::DatabaseServices
