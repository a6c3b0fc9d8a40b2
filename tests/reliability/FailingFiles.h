#pragma once
// Writes that fail as on a full disk, for the tests of saving: a shim over SQLite's default file
// system that passes everything through and, while failing, answers every write with SQLITE_FULL.
// Installed as the default, so connections opened afterwards go through it.

#include <sqlite3.h>

namespace reliability_test {

class FailingFiles {
public:
    FailingFiles();
    ~FailingFiles();
    FailingFiles(const FailingFiles&) = delete;
    FailingFiles& operator=(const FailingFiles&) = delete;

    /// While true, every write of every file opened through the shim fails with SQLITE_FULL.
    static void Fail(bool on);
    /// Fail only the writes of files whose path contains `part` (empty: every file), as a disk
    /// that fills up while one file is written.
    static void FailOnly(const char* part);
    /// While true, every write, truncation, sync, creation and removal of a file through the shim
    /// first runs the save operations' step hook (SafeFiles::Step), so a test can kill the process
    /// at each of SQLite's file operations too.
    static void Step(bool on);
    /// Writes refused so far.
    [[nodiscard]] static int Refused();
};

} // namespace reliability_test
