#pragma once
// Whether the player's progress reached the file. The update services report every write of
// progress here; a write that did not land (a full disk, a lock held by another program) is logged
// once with its reason and told to the player in a toast ("Progress could not be saved: the disk is
// full"), and the services write it again at the next write point. The autoplay report and the
// headless exit code read the count. The counts are the run state's
// (CoreLayer/RunSlots.h, WriteFailures), beside the data context's own count of failed writes.

#include <string>

namespace Structure::CoreLayer::DatabaseServices {

class SaveReport {
public:
    SaveReport() = delete;

    /// Runs a write of progress and reports it; true when it reached the file.
    template <class Write>
    static bool Save(Write&& write);

    /// Writes of progress in this process that did not reach the file.
    [[nodiscard]] static int FailedSaves();
    /// Whether the last write of progress failed, so something waits to be written again.
    [[nodiscard]] static bool Unsaved();
    /// The reason of the last failed write, in words for the player.
    [[nodiscard]] static const std::string& Reason();

    /// Reports the storage that keeps the database's file past the process (a browser's
    /// IndexedDB): `failed` of its writes failed (for `failure`, its own words), `written` reached
    /// it. Failed ones count and are told as failed saves of progress; while the last one failed,
    /// progress stays unsaved whatever reaches the database.
    static void Stored(int failed, int written, const std::string& failure);

private:
    static int StorageFailures();
    static void Written(bool ok);
};

template <class Write>
bool SaveReport::Save(Write&& write) {
    const int before = StorageFailures();
    write();
    const bool ok = StorageFailures() == before;
    Written(ok);
    return ok;
}

} // namespace Structure::CoreLayer::DatabaseServices
