/*
 * Turns objects and resource paths into wording for error messages. The functions return text and
 * leave logging or throwing to the caller.
 */
#include "Structure/ContentFiles.h"

#include "engine/GameObject.h"
#include "engine/Resources.h"

#include <filesystem>

namespace Structure::ContentFiles {

namespace {
// Normalises the path as text only, so the file named need not exist.
std::string Under(engine::Resources& resources, const std::string& relative) {
    return (resources.root() / relative).lexically_normal().string();
}
} // namespace

std::string Object(const engine::GameObject& object) {
    const std::string& file = object.contentFile();
    return "'" + object.path() + "'" + (file.empty() ? std::string() : " (read from " + file + ")");
}

std::string TextFile(engine::Resources& resources, const std::string& path) {
    return Under(resources, path + ".txt");
}

// Does not look for the component itself: the caller must already have found that no template has
// it. The name only goes into the message.
std::string NoComponent(engine::Resources& resources, const std::string& path, const std::string& component) {
    std::string files;
    for (const engine::GameObject* t : resources.loadAll(path)) {
        if (t->contentFile().empty()) continue;
        files += (files.empty() ? "" : ", ") + t->contentFile();
    }
    if (!files.empty()) return "none of its files (" + files + ") has a " + component + " component";
    // Trailing slashes are dropped, so "cars/" gives "cars.json" and the folder "cars/". A path of
    // slashes alone ends up empty and means the content folder itself.
    std::string base = path;
    while (!base.empty() && base.back() == '/')
        base.pop_back();
    if (base.empty()) return "the content folder " + Under(resources, "") + " holds no template";
    return "there is no template file " + Under(resources, base + ".json") + " nor any in the folder " +
           Under(resources, base) + "/";
}

} // namespace Structure::ContentFiles
