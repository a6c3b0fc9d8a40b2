#pragma once
// Authored resources by resource path, under the content folder.
//
// A path names a file without its extension ("LandGame/players/1" is LandGame/players/1.json) or a
// folder ("LandGame/Controllers", a trailing "/" is allowed). load(path) gives the template in
// "<path>.json", or else the first template of the folder. loadAll(path) gives "<path>.json" and
// then every template below the folder, sub-folders included, sorted by their resource paths
// (relative to the folder, without the extension, "/" between names) compared byte by byte: "a",
// "a b", "a/b", "b". Texts are "<path>.txt", audio clips "<path>.ogg" (Ogg Vorbis) or "<path>.wav"
// (PCM; the ".ogg" wins where both are there). Templates and clips are
// cached until released.
//
// A malformed file throws ContentError naming the file, the object path and the field; a missing
// resource is not an error (nullptr / std::nullopt), callers decide.
//
// Templates are owned by the cache: release() and releaseAll() free them, so code that keeps a
// template across a release must hold it through a Ref<GameObject>.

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
    /// Stops reading templates at the first match.
    template <class T>
    T* load(const std::string& path) {
        for (const std::filesystem::path& file : filesAt(path, ".json"))
            if (T* t = loadFile(file)->getComponent<T>()) return t;
        return nullptr;
    }
    /// Every template root component of type T at the path, in loadAll order.
    template <class T>
    std::vector<T*> loadAll(const std::string& path) {
        std::vector<T*> out;
        for (GameObject* g : loadAll(path))
            for (T* t : g->getComponents<T>())
                out.push_back(t);
        return out;
    }
    std::optional<std::string> loadText(const std::string& path);
    std::shared_ptr<AudioClip> loadAudioClip(const std::string& path);
    /// The clip at "<path>" and then every clip below the folder, in the order loadAll uses.
    std::vector<std::shared_ptr<AudioClip>> loadAllAudioClips(const std::string& path);

    /// The JSON text of a scene ("scenes/<name>.json"), if there is one.
    [[nodiscard]] bool sceneExists(const std::string& name) const;
    [[nodiscard]] std::filesystem::path sceneFile(const std::string& name) const;

    /// Drops every cached template and clip; handles to them read as absent afterwards. Clips stay
    /// alive while a source still holds them.
    void releaseAll();
    /// Drops what load / loadAll / loadAudioClip cached for this path (its file and its folder).
    void release(const std::string& path);
    /// Drops the templates and clips not asked for since the previous call, then starts counting
    /// afresh. Called once per level load, after the level has asked for what it uses, it frees what
    /// only earlier levels needed while what this one holds stays.
    void releaseUnused();
    [[nodiscard]] std::size_t cachedTemplates() const { return templates_.size(); }

private:
    std::filesystem::path fileFor(const std::string& path, const char* extension) const;
    std::filesystem::path folderFor(const std::string& path) const;
    /// The files with this extension at the path, in loadAll order.
    std::vector<std::filesystem::path> filesAt(const std::string& path, const char* extension) const;
    GameObject* loadFile(const std::filesystem::path& file);
    std::shared_ptr<AudioClip> loadClipFile(const std::filesystem::path& file);

    std::filesystem::path root_;
    std::map<std::filesystem::path, std::unique_ptr<GameObject>> templates_;
    std::map<std::filesystem::path, std::shared_ptr<AudioClip>> clips_;
    std::vector<std::filesystem::path> loading_; // templates being built, to catch one that contains itself
    std::map<std::filesystem::path, unsigned>
        lastUse_; // the release round a cached file was last asked for in
    unsigned round_ = 0;
};

} // namespace engine
