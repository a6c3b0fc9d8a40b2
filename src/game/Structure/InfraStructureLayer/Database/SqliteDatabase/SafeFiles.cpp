/*
 * Inspects, syncs, replaces, removes and copies files through POSIX calls, turning a failed change
 * into a FileError that carries the system's reason. To put a file in place, a caller writes it
 * under its part name, syncs it and then calls Replace, which syncs the folder itself. CopyBytes
 * syncs the bytes it wrote but not the folder that holds the new name.
 */
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/SafeFiles.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace Structure::InfraStructureLayer::Database::SqliteDatabase::SafeFiles {

namespace {

std::atomic<StepHook> hook{nullptr};

// In the browser a file is durable once the page has written its folder to IndexedDB, after the
// frame (storage.pre.js); there fsync() would sync that whole store from inside the frame, which
// the page's build cannot do (it is an asynchronous call), so it is not made.
int SyncDescriptor(int fd) {
#ifdef __EMSCRIPTEN__
    (void)fd;
    // Zero is fsync's success value, so callers need no separate path for the browser.
    return 0;
#else
    return ::fsync(fd);
#endif
}

std::string Reason(int error) {
    return std::error_code(error, std::generic_category()).message();
}

/// Closes a descriptor when it goes.
struct Descriptor {
    int fd = -1;
    explicit Descriptor(int f) : fd(f) {}
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
    // A copy would close the same descriptor number twice, and by then the number could belong to
    // another open file.
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
};

// A bare name such as "save.db" has an empty parent, which open() would reject, so it becomes ".";
// "/data/save.db" gives "/data".
std::string FolderOf(const std::string& path) {
    std::string folder = std::filesystem::path(path).parent_path().string();
    return folder.empty() ? std::string(".") : folder;
}

} // namespace

void SetStepHook(StepHook h) {
    hook = h;
}

void Step(const char* what) {
    // Loaded once, so the pointer tested is the pointer called even if SetStepHook runs in
    // between.
    if (StepHook h = hook.load()) h(what);
}

Kind KindOf(const std::string& path) {
    struct stat st {};
    // lstat describes a link itself rather than its target, which is what lets Link be told apart;
    // a failed lstat counts as Missing.
    if (::lstat(path.c_str(), &st) != 0) return Kind::Missing;
    if (S_ISLNK(st.st_mode)) return Kind::Link;
    if (S_ISDIR(st.st_mode)) return Kind::Folder;
    if (S_ISREG(st.st_mode)) return Kind::Regular;
    return Kind::Special;
}

std::uintmax_t SizeOf(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return 0;
    return static_cast<std::uintmax_t>(st.st_size);
}

std::string NotARegularFile(const std::string& path) {
    switch (KindOf(path)) {
    case Kind::Missing:
    case Kind::Regular:
        return {};
    case Kind::Link: {
        std::error_code ec;
        const std::string target = std::filesystem::read_symlink(path, ec).string();
        return "is a symbolic link" + (ec ? std::string() : " to '" + target + "'") +
               ", which the game does not follow (it could lead to another program's file)";
    }
    case Kind::Folder:
        return "is a folder, not a file";
    case Kind::Special:
        break;
    }
    return "is not a regular file (a FIFO, a socket or a device), which the game does not read";
}

std::string PartOf(const std::string& path) {
    return path + ".part";
}

void SyncFile(const std::string& path) {
    Step("sync file");
    // O_NOFOLLOW makes the open fail on a link, so the file synced is never one that a link points
    // to.
    Descriptor file(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (file.fd < 0) throw FileError("cannot open '" + path + "' to sync it: " + Reason(errno));
    if (SyncDescriptor(file.fd) != 0) throw FileError("cannot sync '" + path + "': " + Reason(errno));
}

void SyncFolderOf(const std::string& path) {
    Step("sync folder");
    const std::string folder = FolderOf(path);
    Descriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.fd < 0) throw FileError("cannot open the folder '" + folder + "' to sync it: " + Reason(errno));
    // Some file systems cannot sync a folder (EINVAL); what they keep is then up to them.
    if (SyncDescriptor(dir.fd) != 0 && errno != EINVAL)
        throw FileError("cannot sync the folder '" + folder + "': " + Reason(errno));
}

// rename() swaps the name in one step, so `to` holds either the old file or the new one. When it
// fails, `to` is unchanged; when only the folder sync throws, the new file is already in place.
void Replace(const std::string& from, const std::string& to) {
    Step("rename");
    if (::rename(from.c_str(), to.c_str()) != 0)
        throw FileError("cannot put '" + from + "' in the place of '" + to + "': " + Reason(errno));
    SyncFolderOf(to);
}

bool Remove(const std::string& path) {
    if (KindOf(path) == Kind::Missing) return false;
    Step("remove");
    // ENOENT means the file went away after the check above, which is the result wanted. A folder
    // makes unlink fail and so throws.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT)
        throw FileError("cannot remove '" + path + "': " + Reason(errno));
    return true;
}

void RemoveJournals(const std::string& database) {
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        Remove(database + suffix);
}

static void CopyOpen(int inFd, int outFd, const std::string& from, const std::string& to);

void CopyBytes(const std::string& from, const std::string& to) {
    // O_NONBLOCK keeps the open from waiting for a writer when `from` is a FIFO; the check below
    // then turns it down.
    Descriptor in(::open(from.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
    if (in.fd < 0) throw FileError("cannot read '" + from + "': " + Reason(errno));
    struct stat st {};
    // Checked on the open descriptor, so the answer is about the very file that is read, even if
    // the name is changed meanwhile.
    if (::fstat(in.fd, &st) != 0 || !S_ISREG(st.st_mode))
        throw FileError("cannot copy '" + from + "': it is not a regular file");
    Remove(to);
    Step("create file");
    // O_EXCL fails if anything has appeared under the name since Remove, so existing content is
    // never written over.
    Descriptor out(::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (out.fd < 0) throw FileError("cannot create '" + to + "': " + Reason(errno));
    try {
        CopyOpen(in.fd, out.fd, from, to);
    } catch (const FileError&) {
        // Never a partial copy under the name: it would pass for the whole file.
        ::unlink(to.c_str());
        throw;
    }
}

static void CopyOpen(int inFd, int outFd, const std::string& from, const std::string& to) {
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(inFd, buffer, sizeof buffer);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            throw FileError("cannot read '" + from + "': " + Reason(errno));
        }
        // write() may take less than it was given: if 40000 of 65536 bytes go out, `done` becomes
        // 40000 and the next call sends the other 25536. An interrupted call is repeated from the
        // same place.
        for (ssize_t done = 0; done < n;) {
            Step("write");
            const ssize_t w = ::write(outFd, buffer + done, static_cast<size_t>(n - done));
            if (w < 0) {
                if (errno == EINTR) continue;
                throw FileError("cannot write '" + to + "': " + Reason(errno));
            }
            done += w;
        }
    }
    // Synced before returning, while CopyBytes can still catch the error, so a copy that could not
    // be made durable is removed like a partial one.
    Step("sync file");
    if (SyncDescriptor(outFd) != 0) throw FileError("cannot sync '" + to + "': " + Reason(errno));
}

} // namespace Structure::InfraStructureLayer::Database::SqliteDatabase::SafeFiles
