#include "Structure/CoreLayer/DatabaseServices/SaveReport.h"

#include "Structure/CoreLayer/Helpers/AndroidHelper.h"
#include "Structure/CoreLayer/RunSlots.h"
#include "Structure/DataFiles.h"

#include "engine/Log.h"
#include "engine/Services.h"

namespace Structure::CoreLayer::DatabaseServices {

namespace {
WriteFailures& failures() {
    return CoreLayer::CoreRunSlot::atWork().writeFailures;
}

// SQLite's message in words for the player.
std::string PlainReason(const std::string& failure) {
    const auto has = [&failure](const char* text) { return failure.find(text) != std::string::npos; };
    if (has("disk is full") || has("database or disk is full")) return "the disk is full";
    if (has("locked") || has("busy")) return "another program is using the saved game";
    if (has("readonly") || has("read-only") || has("attempt to write a readonly"))
        return "the saved game cannot be written";
    if (has("changed no row")) return "the saved game did not keep the change";
    // The browser's storage (its words).
    if (has("could not be read from the browser storage"))
        return "the saved game could not be read from the browser's storage, so nothing is saved over it "
               "(reload the page to try again)";
    if (has("QuotaExceeded") || has("quota")) return "the browser's storage is full";
    if (has("browser storage")) return "the browser's storage could not be written";
    return "the disk could not be written (" + failure + ")";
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

// The data context counts the writes that did not reach the file in the same record.
int SaveReport::StorageFailures() {
    return failures().storage;
}

void SaveReport::Stored(int failed, int written, const std::string& failure) {
    WriteFailures& f = failures();
    // Told as any failed write: once, until progress is saved again.
    for (int i = 0; i < failed; ++i) {
        ++f.storage;
        f.lastStorage = failure;
        Written(false);
    }
    if (failed > 0) f.storeFailing = true;
    if (failed == 0 && written > 0) {
        f.storeFailing = false;
        Written(true);
    }
}

void SaveReport::Written(bool ok) {
    WriteFailures& f = failures();
    if (ok && f.storeFailing) return; // in the database, not yet where it is kept
    if (ok) {
        if (f.unsaved) engine::log().info("progress saved again in '{}'", DataFiles::DatabaseFile());
        f.unsaved = false;
        return;
    }
    ++f.failedSaves;
    if (f.unsaved) return; // told once; the next write point tries again
    f.unsaved = true;
    const std::string failure = f.lastStorage;
    f.unsavedReason = PlainReason(failure);
    const std::string& reason = f.unsavedReason;
    engine::log().error("progress could not be saved in '{}': {} ({}); it is written again at the next save",
                        DataFiles::DatabaseFile(), reason, failure);
    if (engine::Services* services = CoreLayer::CoreRunSlot::atWork().services)
        Helpers::AndroidHelper::ShowAndroidToastMessage(*services, "Progress could not be saved: " + reason);
}

} // namespace Structure::CoreLayer::DatabaseServices
