/*
 * Turns resource paths into files under the content root, reads templates, texts and audio clips
 * from them, and caches the templates and clips. fileFor and folderFor trim and normalise, so
 * differently written paths reach the same cache key. filesAt decides which files a path covers
 * and in what order; loadFile and loadClipFile then serve each one from the cache or read it. Both
 * stamp lastUse_ with the current round_, and releaseUnused goes by those stamps when it frees
 * what was not asked for since its previous call.
 */
#include "engine/Resources.h"

#include "engine/Content.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

namespace engine {
namespace fs = std::filesystem;

namespace {

/// "file: object 'Car/Turret', field 'Speed': problem", leaving out the parts that are not known.
std::string contentMessage(const std::string& file, const std::string& objectPath, const std::string& field,
                           const std::string& problem) {
    std::string location;
    if (!objectPath.empty()) location = "object '" + objectPath + "'";
    if (!field.empty()) location += (location.empty() ? "field '" : ", field '") + field + "'";
    std::string out = file;
    if (!location.empty()) out += (out.empty() ? "" : ": ") + location;
    // With neither file nor location known, the bare problem is returned, without a leading colon.
    return out.empty() ? problem : out + ": " + problem;
}

/// "LandGame/Controllers/" and "/LandGame/Controllers" name the same resource as "LandGame/Controllers".
std::string trimmed(const std::string& path) {
    // A path made of slashes alone comes out empty, which the callers treat as the content root.
    std::size_t b = 0, e = path.size();
    while (b < e && path[b] == '/')
        ++b;
    while (e > b && path[e - 1] == '/')
        --e;
    return path.substr(b, e - b);
}

bool isFile(const fs::path& p) {
    // The error_code overload makes a failed lookup read as "no such file" instead of throwing.
    std::error_code ec;
    return fs::is_regular_file(p, ec);
}

bool isFolder(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

/// True when `file` lies inside `folder` (both lexically normal).
bool isBelow(const fs::path& file, const fs::path& folder) {
    // Compares whole path elements, so "cars2/a.json" is not below "cars" as a plain string prefix
    // would have it. The folder itself does not count as below itself.
    auto f = file.begin();
    for (auto it = folder.begin(); it != folder.end(); ++it, ++f) {
        if (it->empty() && std::next(it) == folder.end()) return true; // trailing separator
        if (f == file.end() || *f != *it) return false;
    }
    return f != file.end();
}

} // namespace

ContentError::ContentError(const std::string& file_, const std::string& objectPath_,
                           const std::string& field_, const std::string& problem_)
    : std::runtime_error(contentMessage(file_, objectPath_, field_, problem_)), file(file_),
      objectPath(objectPath_), field(field_), problem(problem_) {}

Resources::Resources(fs::path contentRoot) : root_(std::move(contentRoot)) {}

fs::path Resources::fileFor(const std::string& path, const char* extension) const {
    // The extension is appended, not replaced, so a name with a dot keeps it: "v1.2" gives
    // "v1.2.json".
    return (root_ / (trimmed(path) + extension)).lexically_normal();
}

fs::path Resources::folderFor(const std::string& path) const {
    const std::string p = trimmed(path);
    // Joining an empty path would leave a trailing separator on the root, so the root is used as
    // it is.
    return (p.empty() ? root_ : root_ / p).lexically_normal();
}

std::vector<fs::path> Resources::filesAt(const std::string& path, const char* extension) const {
    std::vector<fs::path> out;
    // An empty path means the content root, which has no file of its own, only a folder listing.
    // The path's own file goes in ahead of the sorted ones.
    if (const fs::path file = fileFor(path, extension); !trimmed(path).empty() && isFile(file))
        out.push_back(file);

    const fs::path folder = folderFor(path);
    if (!isFolder(folder)) return out;
    std::vector<std::pair<std::string, fs::path>> found;
    std::error_code ec;
    // An unreadable sub-folder is skipped rather than failing the whole listing.
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != extension) continue;
        fs::path rel = it->path().lexically_relative(folder);
        rel.replace_extension();
        found.emplace_back(rel.generic_string(), it->path().lexically_normal());
    }
    // Directory order is unspecified, and load() takes the first file, so the order has to be
    // fixed here. The keys are strings because comparing fs::path goes element by element and
    // would put "a/b" before "a b".
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (auto& f : found)
        out.push_back(std::move(f.second));
    return out;
}

GameObject* Resources::loadFile(const fs::path& file) {
    // Stamped before the cache lookup, so that a hit counts as a use as well.
    lastUse_[file] = round_;
    if (auto it = templates_.find(file); it != templates_.end()) return it->second.get();
    // loadTemplateFile is given this object and can come back here for nested templates. If A
    // holds B and B holds A, loading_ is A, B when A is asked for again, and the error ends what
    // would be endless recursion.
    if (std::find(loading_.begin(), loading_.end(), file) != loading_.end())
        throw ContentError(file.string(), "", "template", "the template contains a copy of itself");
    loading_.push_back(file);
    // Pops on an exception too; otherwise a file that failed once would be reported as containing
    // itself on the next try.
    struct Pop {
        std::vector<fs::path>& v;
        ~Pop() { v.pop_back(); }
    } pop{loading_};
    std::unique_ptr<GameObject> tree = loadTemplateFile(file, *this);
    GameObject* out = tree.get();
    // Stored only after a complete read, so a file that throws leaves no template behind and is
    // read again when next asked for.
    templates_.emplace(file, std::move(tree));
    return out;
}

GameObject* Resources::load(const std::string& path) {
    // filesAt would put this same file first; testing for it here saves walking the folder.
    if (const fs::path file = fileFor(path, ".json"); !trimmed(path).empty() && isFile(file))
        return loadFile(file);
    const std::vector<fs::path> files = filesAt(path, ".json");
    return files.empty() ? nullptr : loadFile(files.front());
}

std::vector<GameObject*> Resources::loadAll(const std::string& path) {
    std::vector<GameObject*> out;
    for (const fs::path& f : filesAt(path, ".json"))
        out.push_back(loadFile(f));
    return out;
}

// Texts are not cached: each call reads the file again. Binary mode keeps line endings as they are
// in the file, and an empty file gives an empty string, not nullopt.
std::optional<std::string> Resources::loadText(const std::string& path) {
    const fs::path file = fileFor(path, ".txt");
    if (!isFile(file)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(file.string(), "", "", "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::shared_ptr<AudioClip> Resources::loadClipFile(const fs::path& file) {
    lastUse_[file] = round_;
    if (auto it = clips_.find(file); it != clips_.end()) return it->second;
    std::shared_ptr<AudioClip> clip;
    try {
        clip = readClip(file.string());
    } catch (const std::exception& e) {
        // The reader names the file itself; say it once.
        std::string problem = e.what();
        if (const std::string prefix = file.string() + ": "; problem.starts_with(prefix))
            problem.erase(0, prefix.size());
        throw ContentError(file.string(), "", "", problem);
    }
    if (!clip) throw ContentError(file.string(), "", "", "not an audio clip");
    // A clip without a name takes its file's: "horn.ogg" becomes "horn".
    if (clip->name.empty()) clip->name = file.stem().string();
    clips_.emplace(file, clip);
    return clip;
}

std::shared_ptr<AudioClip> Resources::loadAudioClip(const std::string& path) {
    if (trimmed(path).empty()) return nullptr;
    // The order of this list is what makes the ".ogg" win.
    for (const char* extension : {".ogg", ".wav"})
        if (const fs::path file = fileFor(path, extension); isFile(file)) return loadClipFile(file);
    return nullptr;
}

std::vector<std::shared_ptr<AudioClip>> Resources::loadAllAudioClips(const std::string& path) {
    // Both kinds in one order, by resource path; where a clip is there as both, its ".ogg".
    std::vector<fs::path> files = filesAt(path, ".ogg");
    // A ".wav" with an ".ogg" beside it is left out, so a sound present in both forms is returned
    // once.
    for (fs::path& wav : filesAt(path, ".wav"))
        if (!isFile(fs::path(wav).replace_extension(".ogg"))) files.push_back(std::move(wav));
    const fs::path single = fileFor(path, ".ogg"), singleWav = fileFor(path, ".wav");
    const fs::path folder = folderFor(path);
    auto key = [&](const fs::path& f) {
        // The clip named by the path itself comes first, then the folder's by resource path.
        if (f == single || f == singleWav) return std::string();
        fs::path rel = f.lexically_relative(folder);
        return "/" + rel.replace_extension().generic_string();
    };
    // Each listing was sorted by itself, but the two were only appended, so they are merged by
    // key. For the path "sounds", "sounds.ogg" has the empty key and "sounds/a/b.wav" has "/a/b",
    // which puts the path's own clip first.
    std::stable_sort(files.begin(), files.end(),
                     [&](const fs::path& a, const fs::path& b) { return key(a) < key(b); });
    std::vector<std::shared_ptr<AudioClip>> out;
    for (const fs::path& f : files)
        out.push_back(loadClipFile(f));
    return out;
}

bool Resources::sceneExists(const std::string& name) const {
    // An empty name would otherwise look for a file called ".json" in the scenes folder.
    return !name.empty() && isFile(sceneFile(name));
}

fs::path Resources::sceneFile(const std::string& name) const {
    return (root_ / "scenes" / (name + ".json")).lexically_normal();
}

void Resources::releaseUnused() {
    // In round 3, a file last asked for in round 3 stays and one from round 2 goes; a file with no
    // stamp counts as stale.
    auto stale = [&](const auto& entry) {
        auto it = lastUse_.find(entry.first);
        return it == lastUse_.end() || it->second != round_;
    };
    std::erase_if(templates_, stale);
    std::erase_if(clips_, stale);
    std::erase_if(lastUse_, [&](const auto& e) { return e.second != round_; });
    // Raised only after the comparisons above. What was kept must be asked for again in the new
    // round to survive the next call.
    ++round_;
}

void Resources::releaseAll() {
    // The stamps in lastUse_ stay; a later load overwrites them, and releaseUnused drops the old
    // ones.
    templates_.clear();
    clips_.clear();
}

void Resources::release(const std::string& path) {
    const fs::path folder = folderFor(path);
    // An empty path releases everything without relying on isBelow: under a root of ".",
    // normalised files no longer begin with the root, so none would match.
    const bool whole = trimmed(path).empty();
    const fs::path json = fileFor(path, ".json"), wav = fileFor(path, ".wav"), ogg = fileFor(path, ".ogg");
    std::erase_if(templates_,
                  [&](const auto& e) { return e.first == json || whole || isBelow(e.first, folder); });
    std::erase_if(clips_, [&](const auto& e) {
        return e.first == wav || e.first == ogg || whole || isBelow(e.first, folder);
    });
}

} // namespace engine
