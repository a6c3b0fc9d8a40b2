/*
 * Registers a copy of SQLite's default file system as the new default, with its own open and
 * delete. Each file opened through it is wrapped in a File whose method table forwards to the base
 * file; on the way a write can be refused and some operations run the step hook first. The
 * switches are shared by all connections and set through the static methods of FailingFiles. The
 * object must exist before the connections under test are opened, because a connection picks its
 * file system on opening.
 */
#include "FailingFiles.h"

#include "Structure/InfraStructureLayer/Database/SqliteDatabase/SafeFiles.h"

#include <atomic>
#include <cstring>
#include <stdexcept>
#include <string>

namespace reliability_test {

namespace {

sqlite3_vfs* base = nullptr;
// SQLite keeps the pointer it is given at registration, so this has to be static and not a local
// of the constructor.
sqlite3_vfs shim{};
std::atomic<bool> failing{false};
std::atomic<int> refused{0};
std::atomic<bool> stepping{false};
std::string failOnly; // set while no connection is open

// SQLite hands out a block of szOsFile bytes as a sqlite3_file*. The header must stay the first
// member, or the casts between the two types break.
struct File {
    sqlite3_file header;
    bool fails;         // its path matches failOnly
    sqlite3_file* real; // the base file system's file, right after this struct
};

void StepIfOn(const char* what) {
    if (stepping) Structure::InfraStructureLayer::Database::SqliteDatabase::SafeFiles::Step(what);
}

sqlite3_file* Real(sqlite3_file* f) {
    return reinterpret_cast<File*>(f)->real;
}

int Close(sqlite3_file* f) {
    return Real(f)->pMethods->xClose(Real(f));
}
int Read(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
    return Real(f)->pMethods->xRead(Real(f), data, amount, offset);
}
// The hook runs before the refusal, so a refused write counts as a step too. A refused write never
// reaches the base file, whose bytes stay as they were.
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    StepIfOn("sqlite write");
    if (failing && reinterpret_cast<File*>(f)->fails) {
        ++refused;
        return SQLITE_FULL;
    }
    return Real(f)->pMethods->xWrite(Real(f), data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    StepIfOn("sqlite truncate");
    return Real(f)->pMethods->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    StepIfOn("sqlite sync");
    return Real(f)->pMethods->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return Real(f)->pMethods->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return Real(f)->pMethods->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return Real(f)->pMethods->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return Real(f)->pMethods->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return Real(f)->pMethods->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    Real(f)->pMethods->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* p) {
    return Real(f)->pMethods->xUnfetch(Real(f), offset, p);
}

// Version 3 tells SQLite that the shared-memory methods and Fetch and Unfetch are present. The
// entries follow the field order of the struct.
const sqlite3_io_methods kMethods{3,
                                  Close,
                                  Read,
                                  Write,
                                  Truncate,
                                  Sync,
                                  FileSize,
                                  Lock,
                                  Unlock,
                                  CheckReservedLock,
                                  FileControl,
                                  SectorSize,
                                  DeviceCharacteristics,
                                  ShmMap,
                                  ShmLock,
                                  ShmBarrier,
                                  ShmUnmap,
                                  Fetch,
                                  Unfetch};

// The path is matched once, here: a later FailOnly does not alter files already open. A file
// without a name fails only when the filter is empty.
int Open(sqlite3_vfs* /*vfs*/, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* f = reinterpret_cast<File*>(file);
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    f->header.pMethods = nullptr;
    f->fails = failOnly.empty() || (name != nullptr && std::strstr(name, failOnly.c_str()) != nullptr);
    if ((flags & SQLITE_OPEN_CREATE) != 0) StepIfOn("sqlite open");
    const int rc = base->xOpen(base, name, f->real, flags, outFlags);
    // SQLite calls xClose whenever pMethods is set, even after a failed open, so the wrapper's
    // table is set exactly when the base file has one to close.
    if (f->real->pMethods != nullptr) f->header.pMethods = &kMethods;
    return rc;
}

int Delete(sqlite3_vfs* /*vfs*/, const char* name, int syncDir) {
    StepIfOn("sqlite delete");
    return base->xDelete(base, name, syncDir);
}

} // namespace

FailingFiles::FailingFiles() {
    base = sqlite3_vfs_find(nullptr);
    if (base == nullptr || base->iVersion < 1) throw std::runtime_error("no default SQLite file system");
    shim = *base;
    shim.zName = "roadblitz-failing";
    shim.pNext = nullptr;
    // Room for the wrapper and, right behind it, the base file that Open places at f + 1.
    shim.szOsFile = static_cast<int>(sizeof(File)) + base->szOsFile;
    shim.xOpen = Open;
    shim.xDelete = Delete;
    failing = false;
    refused = 0;
    stepping = false;
    failOnly.clear();
    // The 1 makes the shim the default. It comes last, when the shim is filled in and the switches
    // are reset.
    sqlite3_vfs_register(&shim, 1);
}

FailingFiles::~FailingFiles() {
    failing = false;
    stepping = false;
    failOnly.clear();
    sqlite3_vfs_unregister(&shim);
}

void FailingFiles::Fail(bool on) {
    failing = on;
}

void FailingFiles::FailOnly(const char* part) {
    failOnly = part != nullptr ? part : "";
}

void FailingFiles::Step(bool on) {
    stepping = on;
}

// Counts from the last construction; switching Fail off and on does not reset it.
int FailingFiles::Refused() {
    return refused;
}

} // namespace reliability_test
