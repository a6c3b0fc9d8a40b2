// A page's storage is the page's alone, and its file system has no locks: nothing to take.

#include "platform/services/FolderLock.h"

namespace platform::services {

struct FolderLock::Held {};

FolderLock::FolderLock(const std::string&) {}

FolderLock::~FolderLock() = default;

} // namespace platform::services
