#pragma once
// Authored resources by resource path, under the content folder.
//
// A path names a file without its extension ("LandGame/players/1" is LandGame/players/1.json) or a
// folder ("LandGame/Controllers"). load(path) gives the template in "<path>.json", or else the first
// template of the folder. loadAll(path) gives "<path>.json" and then every template below the
// folder, in the order of their relative paths compared as text (sub-folders included). Texts are
// "<path>.txt", audio clips "<path>.wav". Templates are cached until released.
//
// A malformed file throws ContentError naming the file, the object path and the field; a missing
// resource is not an error (nullptr / std::nullopt), callers decide.

#include "engine/Audio.h"
#include "engine/GameObject.h"

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {

class ContentError : public std::runtime_error {
public:
    ContentError(const std::string& file, const std::string& objectPath, const std::string& field,
                 const std::string& problem);
    std::string file, objectPath, field, problem;
};

class Resources {
public:
    explicit Resources(std::filesystem::path contentRoot);

    [[nodiscard]] const std::filesystem::path& root() const { return root_; }

    GameObject* load(const std::string& path);
    std::vector<GameObject*> loadAll(const std::string& path);
    /// The first template at the path (file, then folder order) whose root has a T.
    template <class T>
    T* load(const std::string& path) {
        for (GameObject* g : loadAll(path))
            if (T* t = g->getComponent<T>()) return t;
        return nullptr;
    }
    /// Every template root component of type T at the path, in loadAll order.
    template <class T>
    std::vector<T*> loadAll(const std::string& path) {
        std::vector<T*> out;
        for (GameObject* g : loadAll(path))
            for (T* t : g->getComponents<T>()) out.push_back(t);
        return out;
    }
    std::optional<std::string> loadText(const std::string& path);
    std::shared_ptr<AudioClip> loadAudioClip(const std::string& path);

    /// The JSON text of a scene ("scenes/<name>.json"), if there is one.
    [[nodiscard]] bool sceneExists(const std::string& name) const;
    [[nodiscard]] std::filesystem::path sceneFile(const std::string& name) const;

    /// Drops every cached template and clip; handles to them read as absent afterwards.
    void releaseAll();
    void release(const std::string& path);
    [[nodiscard]] std::size_t cachedTemplates() const { return templates_.size(); }

private:
    std::filesystem::path fileFor(const std::string& path, const char* extension) const;
    GameObject* loadFile(const std::filesystem::path& file);

    std::filesystem::path root_;
    std::map<std::filesystem::path, std::unique_ptr<GameObject>> templates_;
    std::map<std::string, std::shared_ptr<AudioClip>> clips_;
};

} // namespace engine
