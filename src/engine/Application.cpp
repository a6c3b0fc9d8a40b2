/*
 * Finds the data folder and writes text files. A folder given to setPersistentDataPath() wins over
 * the one from the environment, and each persistentDataPath() call works the answer out again, so
 * an override holds from the next call on.
 */
#include "engine/Application.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <system_error>

namespace engine {
namespace {
std::optional<std::filesystem::path>& overridePath() {
    static std::optional<std::filesystem::path> p;
    return p;
}

// An empty variable counts as unset, so the search moves on to the next choice.
std::filesystem::path defaultPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0')
        return std::filesystem::path(xdg) / "roadblitz";
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0')
        return std::filesystem::path(home) / ".local" / "share" / "roadblitz";
    return std::filesystem::temp_directory_path() / "roadblitz";
}
} // namespace

std::string Application::persistentDataPath() {
    std::filesystem::path p = overridePath().value_or(defaultPath());
    std::error_code ec;
    std::filesystem::create_directories(p, ec); // a failure shows up when the folder is written to
    std::string s = p.string();
    // "/data/rb//" becomes "/data/rb"; the size test keeps a bare "/" from becoming empty.
    while (s.size() > 1 && s.back() == '/')
        s.pop_back();
    return s;
}

void Application::setPersistentDataPath(const std::filesystem::path& folder) {
    overridePath() = folder;
}

void Application::writeAllText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write the file " + file.string());
    out << text;
    // Closing flushes the buffer, so a write error such as a full disk may show only in the test
    // after it.
    out.close();
    if (!out) throw std::runtime_error("cannot write the file " + file.string());
}

} // namespace engine
