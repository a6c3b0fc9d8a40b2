// The data folder's lock where files can be locked: flock on "roadblitz.lock", which holds the
// holder's process id for the message the next one gets.

#include "platform/services/FolderLock.h"

#include "engine/Log.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace platform::services {

FolderLock::FolderLock(const std::string& folder) {
    const std::string file = (std::filesystem::path(folder) / "roadblitz.lock").string();
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        // A folder that cannot hold the lock cannot hold a save either: opening the save says why.
        engine::log().warn("saves: the data folder cannot be locked ({}): {}", file, std::strerror(errno));
        return;
    }
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            inUse_ = true;
            char buffer[32] = {};
            const ssize_t n = ::pread(fd_, buffer, sizeof buffer - 1, 0);
            if (n > 0) holder_ = std::string(buffer, static_cast<std::size_t>(n));
            while (!holder_.empty() && (holder_.back() == '\n' || holder_.back() == ' '))
                holder_.pop_back();
        } else {
            engine::log().warn("saves: the data folder cannot be locked ({}): {}", file,
                               std::strerror(errno));
        }
        ::close(fd_);
        fd_ = -1;
        return;
    }
    // Who holds it, for the message the next one gets.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd_, 0) != 0 || ::pwrite(fd_, pid.data(), pid.size(), 0) < 0)
        engine::log().debug("saves: the lock file does not say who holds it");
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

} // namespace platform::services
