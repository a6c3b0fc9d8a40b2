#pragma once
// The per-application persistent data folder and plain text file writing.

#include <filesystem>
#include <string>

namespace engine {

struct Application {
    /// The persistent data folder, without a trailing separator. XDG data home + "/roadblitz" unless
    /// overridden (--data-dir, tests). Created on first read.
    static std::string persistentDataPath();
    static void setPersistentDataPath(const std::filesystem::path& folder);
    /// Writes the whole text, replacing the file. Throws std::runtime_error naming the file on failure.
    static void writeAllText(const std::filesystem::path& file, const std::string& text);
    /// True on the phone build; the desktop build answers false.
    static bool isAndroid() { return false; }
};

} // namespace engine
