#pragma once
// The file operations that keep a save whole: a file is written beside its place under a ".part"
// name, synced, and renamed over it (then the folder is synced), so a process killed at any moment
// leaves either the old file or the new one, never an empty or partial one. Saves are looked at
// without following links: a link, a folder or a special file (a FIFO, a device) in a save's place
// is named as what it is, and never read or written through.
//
// Every operation that changes a file first calls the step hook (none but in tests, which kill the
// process there to try every moment of a save operation).

#include <cstdint>
#include <stdexcept>
#include <string>

namespace Structure::InfraStructureLayer::Database::SqliteDatabase::SafeFiles {

class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Called with a short description before every change to a file made here and by the save
/// operations built on it; for tests only (none by default).
using StepHook = void (*)(const char* what);
void SetStepHook(StepHook hook);
/// Runs the hook, if one is set.
void Step(const char* what);

enum class Kind { Missing, Regular, Link, Folder, Special };
/// What is at `path`, without following a link.
[[nodiscard]] Kind KindOf(const std::string& path);
/// The size of the regular file at `path` (0 when it is none).
[[nodiscard]] std::uintmax_t SizeOf(const std::string& path);
/// Empty when `path` holds a regular file or nothing; otherwise what it is, for a message that
/// begins with the file's name ("is a symbolic link to '/x', which the game does not follow").
[[nodiscard]] std::string NotARegularFile(const std::string& path);

/// `path` + ".part": where a file is written before it takes its place.
[[nodiscard]] std::string PartOf(const std::string& path);
/// Makes what was written to the file durable.
void SyncFile(const std::string& path);
/// Makes the names in the folder that holds `path` durable (a rename, a new file, a removal).
void SyncFolderOf(const std::string& path);
/// Renames `from` over `to` (a link at `to` is replaced, never followed) and syncs the folder.
void Replace(const std::string& from, const std::string& to);
/// Removes the file (or link) if there is one; true when something was removed.
bool Remove(const std::string& path);
/// Removes a database file's journals: "-journal", "-wal" and "-shm".
void RemoveJournals(const std::string& database);
/// Copies the bytes of the regular file `from` into a new file `to` (replaced when it exists) and
/// syncs it. `from` is opened without following a link.
void CopyBytes(const std::string& from, const std::string& to);

} // namespace Structure::InfraStructureLayer::Database::SqliteDatabase::SafeFiles
