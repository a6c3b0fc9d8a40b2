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

/// The open lock file: the lock goes when it closes.
struct FolderLock::Held {
    explicit Held(int file) : fd(file) {}
    ~Held() { ::close(fd); }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    int fd;
};

FolderLock::FolderLock(const std::string& folder) {
    const std::string file = (std::filesystem::path(folder) / "roadblitz.lock").string();
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        // A folder that cannot hold the lock cannot hold a save either: opening the save says why.
        engine::log().warn("saves: the data folder cannot be locked ({}): {}", file, std::strerror(errno));
        return;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        if (errno == EWOULDBLOCK) {
            inUse_ = true;
            char buffer[32] = {};
            const ssize_t n = ::pread(fd, buffer, sizeof buffer - 1, 0);
            if (n > 0) holder_ = std::string(buffer, static_cast<std::size_t>(n));
            while (!holder_.empty() && (holder_.back() == '\n' || holder_.back() == ' '))
                holder_.pop_back();
        } else {
            engine::log().warn("saves: the data folder cannot be locked ({}): {}", file,
                               std::strerror(errno));
        }
        ::close(fd);
        return;
    }
    held_ = std::make_unique<Held>(fd);
    // Who holds it, for the message the next one gets.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, pid.data(), pid.size(), 0) < 0)
        engine::log().debug("saves: the lock file does not say who holds it");
}

FolderLock::~FolderLock() = default;

} // namespace platform::services
