#pragma once
// The platform's lock on a folder, held for as long as this lives: one process at a time on it.
//
// Where the platform has file locks (posix/FolderLock.cpp), an OS lock on "roadblitz.lock" in
// the folder, which says who holds it and goes with the process however it ends. A browser page's
// storage has no second process to keep out and no file locks (web/FolderLock.cpp): it is never
// in use there.

#include <memory>
#include <string>

namespace platform::services {

class FolderLock {
public:
    /// Takes the lock; a folder that cannot hold it is logged and left unlocked (opening the save
    /// in it then says why).
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    /// Another process holds the folder.
    [[nodiscard]] bool inUse() const { return inUse_; }
    /// That process, as the lock file says (empty: it does not say).
    [[nodiscard]] const std::string& holder() const { return holder_; }

private:
    /// The platform's hold on the lock while it is this process's (none: not held).
    struct Held;
    std::unique_ptr<Held> held_;
    bool inUse_ = false;
    std::string holder_;
};

} // namespace platform::services
