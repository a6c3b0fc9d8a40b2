// The content loader and the tree cloner.
//
// Loading runs in two passes over one parsed document: the first builds the objects and reads
// every field but references; the second, once the whole template or scene exists, resolves the
// reference paths (a reference may point at an object written later in the file). Every fault in
// the text ends in a ContentError naming the file, the object path and the field; a half-built
// tree is freed by its owners on the way out.
//
// Cloning copies objects top-down, components as new components of their registered type with the
// fields their describe() lists copied, and records source -> copy for every object and component;
// a second walk over the copied components' reference fields points those that lead into the
// source tree at the copy.

#include "engine/Content.h"

#include "engine/Fields.h"
#include "engine/Registry.h"
#include "engine/Resources.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <any>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <typeinfo>

namespace engine {
namespace {

using json = nlohmann::json;

/// A visitor that ignores every field; the passes below override what they need.
class IgnoringVisitor : public FieldVisitor {
public:
    void field(const char*, bool&) override {}
    void field(const char*, int&) override {}
    void field(const char*, float&) override {}
    void field(const char*, double&) override {}
    void field(const char*, std::string&) override {}
    void field(const char*, glm::vec2&) override {}
    void field(const char*, glm::vec3&) override {}
    void field(const char*, Color&) override {}
    void field(const char*, std::vector<int>&) override {}
    void field(const char*, std::vector<float>&) override {}
    void field(const char*, std::vector<std::string>&) override {}
    void field(const char*, std::vector<HandlerBinding>&) override {}
    void field(const char*, Asset<AudioClip>&) override {}
    void refField(const char*, RefSlot&) override {}
    void refListField(const char*, std::size_t, const std::function<RefSlot&(std::size_t)>&,
                      const std::function<void(std::size_t)>&) override {}

protected:
    void enumValue(const char*, int&, const std::vector<std::string>&) override {}
};

/// Points references into the source tree at the clone.
class RemapVisitor final : public IgnoringVisitor {
public:
    explicit RemapVisitor(const RemapTable& table) : table_(table) {}
    using FieldVisitor::field;
    void refField(const char*, RefSlot& slot) override { slot.remap(table_); }
    void refListField(const char*, std::size_t count, const std::function<RefSlot&(std::size_t)>& at,
                      const std::function<void(std::size_t)>&) override {
        for (std::size_t i = 0; i < count; ++i)
            at(i).remap(table_);
    }

private:
    const RemapTable& table_;
};

/// What a JSON value is, for "expected X, got Y".
std::string kindOf(const json& j) {
    switch (j.type()) {
    case json::value_t::null:
        return "null";
    case json::value_t::boolean:
        return j.get<bool>() ? "true" : "false";
    case json::value_t::string:
        return "the text \"" + j.get<std::string>() + "\"";
    case json::value_t::array:
        return "a list of " + std::to_string(j.size());
    case json::value_t::object:
        return "an object";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float:
        return "the number " + j.dump();
    default:
        return "an unreadable value";
    }
}

std::string expected(const std::string& what, const json& got) {
    return "expected " + what + ", got " + kindOf(got);
}

std::string joined(const std::vector<std::string>& names) {
    std::string out;
    for (const std::string& n : names)
        out += (out.empty() ? "" : ", ") + n;
    return out;
}

/// Reads an integer from a JSON number that has no fractional part and fits.
bool readInt(const json& j, int& out) {
    if (j.is_number_integer() || j.is_number_unsigned()) {
        if (j.is_number_unsigned()) {
            const auto u = j.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
            out = static_cast<int>(u);
            return true;
        }
        const auto i = j.get<std::int64_t>();
        if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
        out = static_cast<int>(i);
        return true;
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        if (d != std::floor(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
            return false;
        out = static_cast<int>(d);
        return true;
    }
    return false;
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool readColor(const json& j, Color& out) {
    if (j.is_string()) {
        const std::string& s = j.get_ref<const std::string&>();
        if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
        float channel[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i + 1 < s.size(); i += 2) {
            const int hi = hexDigit(s[i + 1]), lo = hexDigit(s[i + 2]);
            if (hi < 0 || lo < 0) return false;
            channel[i / 2] = static_cast<float>(hi * 16 + lo) / 255.0f;
        }
        out = {channel[0], channel[1], channel[2], channel[3]};
        return true;
    }
    if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float channel[4] = {0, 0, 0, 1};
        for (std::size_t i = 0; i < j.size(); ++i) {
            if (!j[i].is_number()) return false;
            const double v = j[i].get<double>();
            if (v < 0 || v > 1) return false;
            channel[i] = static_cast<float>(v);
        }
        out = {channel[0], channel[1], channel[2], channel[3]};
        return true;
    }
    return false;
}

/// What a float field holds: finite numbers a float can carry.
const std::string kFloatRange = "+-3.4e38";

/// Reads a number into a float; false for a non-number or one a float cannot hold (a double
/// beyond the float range would turn into infinity, or worse, on the way).
bool readFloat(const json& j, float& out) {
    if (!j.is_number()) return false;
    const double d = j.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<float>::max()))
        return false;
    out = static_cast<float>(d);
    return true;
}

/// Why a list of the right length is no vector: the first element that is no number a float holds.
std::string vectorProblem(const std::string& what, const json& j) {
    float f = 0;
    if (j.is_array())
        for (std::size_t i = 0; i < j.size(); ++i)
            if (j[i].is_number() && !readFloat(j[i], f))
                return expected(what, j) + " (element " + std::to_string(i) + " is " + j[i].dump() +
                       ", beyond " + kFloatRange + ")";
    return expected(what, j);
}

template <int N>
bool readVec(const json& j, glm::vec<N, float>& out) {
    if (!j.is_array() || j.size() != N) return false;
    glm::vec<N, float> v;
    for (int i = 0; i < N; ++i)
        if (!readFloat(j[i], v[i])) return false;
    out = v;
    return true;
}

/// Builds one file's objects, then resolves its references.
class Loader {
public:
    Loader(std::string file, Resources& resources) : file_(std::move(file)), resources_(resources) {}

    [[noreturn]] void fail(const std::string& object, const std::string& field,
                           const std::string& problem) const {
        throw ContentError(file_, object, field, problem);
    }

    json parse(const std::string& text) const {
        try {
            return json::parse(text, nullptr, true, /*ignore_comments=*/true);
        } catch (const json::parse_error& e) {
            // nlohmann counts the byte it stopped at; turn that into a line and column for people.
            const std::size_t stop = std::min<std::size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
            std::string detail = e.what();
            if (auto at = detail.find("column "); at != std::string::npos) {
                if (auto colon = detail.find(": ", at); colon != std::string::npos)
                    detail = detail.substr(colon + 2);
            } else if (auto bracket = detail.find("] "); bracket != std::string::npos) {
                detail = detail.substr(bracket + 2);
            }
            fail("", "", "malformed JSON at " + lineAndColumn(text, stop) + ": " + detail);
        } catch (const json::exception& e) {
            // A number too large for a double ("1e999") is thrown without a place; the token it
            // names is looked up in the text instead.
            std::string detail = e.what();
            if (auto bracket = detail.find("] "); bracket != std::string::npos)
                detail = detail.substr(bracket + 2);
            std::string where;
            if (auto open = detail.find('\''), close = detail.rfind('\'');
                open != std::string::npos && close > open + 1) {
                if (auto at = text.find(detail.substr(open + 1, close - open - 1)); at != std::string::npos)
                    where = " at " + lineAndColumn(text, at);
            }
            fail("", "", "unreadable JSON" + where + ": " + detail);
        }
    }

    /// "line L, column C" of a byte offset into the text.
    static std::string lineAndColumn(const std::string& text, std::size_t offset) {
        std::size_t line = 1, lineStart = 0;
        for (std::size_t i = 0; i < offset && i < text.size(); ++i)
            if (text[i] == '\n') {
                ++line;
                lineStart = i + 1;
            }
        return "line " + std::to_string(line) + ", column " + std::to_string(offset - lineStart + 1);
    }

    /// Makes the object (a plain one, or a copy of a template) with its name; nothing else yet.
    std::unique_ptr<GameObject> create(const json& j, const std::string& parentPath,
                                       const std::string& defaultName) {
        if (!j.is_object()) fail(parentPath, "", expected("an object", j));
        static const char* const keys[] = {"name",       "tag",      "active",  "transform",
                                           "components", "children", "template"};
        std::string name = defaultName;
        auto n = j.find("name");
        if (n != j.end()) {
            if (!n->is_string()) fail(parentPath, "name", expected("a text", *n));
            name = n->get<std::string>();
        } else if (auto t = j.find("template"); t != j.end() && t->is_string()) {
            // Until the copy exists, messages name an unnamed copy after its resource.
            const std::string& r = t->get_ref<const std::string&>();
            name = r.substr(r.find_last_of('/') == std::string::npos ? 0 : r.find_last_of('/') + 1);
        }
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        for (const auto& item : j.items())
            if (std::find_if(std::begin(keys), std::end(keys),
                             [&](const char* k) { return item.key() == k; }) == std::end(keys))
                fail(path, item.key(),
                     "unknown key; an object has " + joined({std::begin(keys), std::end(keys)}));

        auto t = j.find("template");
        if (t == j.end()) return std::make_unique<GameObject>(name);
        if (!t->is_string()) fail(path, "template", expected("a resource path", *t));
        const std::string& resource = t->get_ref<const std::string&>();
        GameObject* source = resources_.load(resource);
        if (source == nullptr) fail(path, "template", "no template at the resource path '" + resource + "'");
        std::unique_ptr<GameObject> copy = cloneTree(*source);
        if (n != j.end()) copy->setName(name);
        return copy;
    }

    /// Fills an object that already hangs in its tree (so path() is right for messages).
    void populate(const json& j, GameObject& g, int depth = 0) {
        const std::string path = g.path();
        // Deeper than any real content; stops a runaway file before it exhausts the stack.
        if (depth > kMaxDepth)
            fail(path, "children", "objects nested more than " + std::to_string(kMaxDepth) + " deep");
        if (auto t = j.find("tag"); t != j.end()) {
            if (!t->is_string()) fail(path, "tag", expected("a text", *t));
            g.setTag(t->get<std::string>());
        }
        if (auto t = j.find("transform"); t != j.end()) readTransform(*t, g.transform(), path);
        if (auto c = j.find("components"); c != j.end()) {
            if (!c->is_array()) fail(path, "components", expected("a list of components", *c));
            const bool overrides = j.contains("template");
            for (std::size_t i = 0; i < c->size(); ++i)
                readComponent(*c, i, g, overrides);
        }
        if (auto c = j.find("children"); c != j.end()) {
            if (!c->is_array()) fail(path, "children", expected("a list of objects", *c));
            for (const json& child : *c) {
                GameObject& k = g.addChild(create(child, path, "GameObject"));
                // Written here under a copy of another file's template: it comes from this file.
                if (!child.contains("template") && g.contentFile() != file_) k.setContentFile(file_);
                populate(child, k, depth + 1);
            }
        }
        if (auto a = j.find("active"); a != j.end()) {
            if (!a->is_boolean()) fail(path, "active", expected("true or false", *a));
            g.setActive(a->get<bool>());
        }
    }

    /// Second pass: reference paths, looked up in the finished tree or scene.
    void resolve(const std::function<GameObject*(const std::string&)>& lookup);
    /// Last: the ranges every component read from this file relies on.
    void check();

    struct Pending {
        Component* component;
        const json* fields;
        GameObject* owner;
        std::string type;
    };

private:
    void readTransform(const json& j, Transform& t, const std::string& path) {
        if (!j.is_object()) fail(path, "transform", expected("an object", j));
        for (const auto& item : j.items()) {
            const std::string& key = item.key();
            const json& v = item.value();
            glm::vec3 x{0};
            if (key == "position") {
                if (!readVec<3>(v, x)) fail(path, "transform.position", vectorProblem("[x, y, z]", v));
                t.setLocalPosition(x);
            } else if (key == "rotation") {
                if (!readVec<3>(v, x))
                    fail(path, "transform.rotation", vectorProblem("[x, y, z] in degrees", v));
                t.setLocalRotation(Transform::fromEuler(x));
            } else if (key == "scale") {
                float one = 0;
                if (readFloat(v, one)) {
                    x = glm::vec3(one);
                } else if (!readVec<3>(v, x)) {
                    fail(path, "transform.scale", expected("[x, y, z] or one number", v));
                }
                t.setLocalScale(x);
            } else {
                fail(path, "transform." + key, "unknown key; a transform has position, rotation, scale");
            }
        }
    }

    void readComponent(const json& all, std::size_t index, GameObject& g, bool overrides);

    static constexpr int kMaxDepth = 200;
    std::string file_;
    Resources& resources_;
    std::vector<Pending> pending_;
    std::vector<Pending> read_; // every component an entry of this file wrote to
    friend class JsonReadVisitor;
};

/// First pass over one component's JSON object: every field but references.
class JsonReadVisitor final : public FieldVisitor {
public:
    JsonReadVisitor(const Loader& loader, Resources& resources, const json& fields, const GameObject& owner,
                    const std::string& type)
        : loader_(loader), resources_(resources), fields_(fields), owner_(owner), type_(type) {}

    void field(const char* name, bool& v) override {
        if (const json* j = get(name)) {
            if (!j->is_boolean()) bad(name, expected("true or false", *j));
            v = j->get<bool>();
        }
    }
    void field(const char* name, int& v) override {
        if (const json* j = get(name))
            if (!readInt(*j, v)) bad(name, expected("a whole number", *j));
    }
    void field(const char* name, float& v) override {
        if (const json* j = get(name)) {
            if (!readFloat(*j, v))
                bad(name, expected(j->is_number() ? "a number within " + kFloatRange : "a number", *j));
        }
    }
    void field(const char* name, double& v) override {
        if (const json* j = get(name)) {
            if (!j->is_number()) bad(name, expected("a number", *j));
            v = j->get<double>();
        }
    }
    void field(const char* name, std::string& v) override {
        if (const json* j = get(name)) {
            if (!j->is_string()) bad(name, expected("a text", *j));
            v = j->get<std::string>();
        }
    }
    void field(const char* name, glm::vec2& v) override {
        if (const json* j = get(name))
            if (!readVec<2>(*j, v)) bad(name, vectorProblem("[x, y]", *j));
    }
    void field(const char* name, glm::vec3& v) override {
        if (const json* j = get(name))
            if (!readVec<3>(*j, v)) bad(name, vectorProblem("[x, y, z]", *j));
    }
    void field(const char* name, Color& v) override {
        if (const json* j = get(name))
            if (!readColor(*j, v))
                bad(name, expected("a colour (\"#rrggbb\", \"#rrggbbaa\" or [r, g, b, a] in 0..1)", *j));
    }
    void field(const char* name, std::vector<int>& v) override {
        if (const json* j = get(name)) {
            std::vector<int> out(list(name, *j, "a list of whole numbers").size());
            for (std::size_t i = 0; i < out.size(); ++i)
                if (!readInt((*j)[i], out[i]))
                    bad(name, "element " + std::to_string(i) + ": " + expected("a whole number", (*j)[i]));
            v = std::move(out);
        }
    }
    void field(const char* name, std::vector<float>& v) override {
        if (const json* j = get(name)) {
            std::vector<float> out(list(name, *j, "a list of numbers").size());
            for (std::size_t i = 0; i < out.size(); ++i) {
                if (!readFloat((*j)[i], out[i]))
                    bad(name,
                        "element " + std::to_string(i) + ": " +
                            expected((*j)[i].is_number() ? "a number within " + kFloatRange : "a number",
                                     (*j)[i]));
            }
            v = std::move(out);
        }
    }
    void field(const char* name, std::vector<std::string>& v) override {
        if (const json* j = get(name)) {
            std::vector<std::string> out(list(name, *j, "a list of texts").size());
            for (std::size_t i = 0; i < out.size(); ++i) {
                if (!(*j)[i].is_string())
                    bad(name, "element " + std::to_string(i) + ": " + expected("a text", (*j)[i]));
                out[i] = (*j)[i].get<std::string>();
            }
            v = std::move(out);
        }
    }
    void field(const char* name, std::vector<HandlerBinding>& v) override {
        const json* j = get(name);
        if (j == nullptr) return;
        std::vector<HandlerBinding> out(list(name, *j, "a list of {\"target\", \"handler\"}").size());
        for (std::size_t i = 0; i < out.size(); ++i) {
            const json& e = (*j)[i];
            const std::string at = "element " + std::to_string(i) + ": ";
            if (!e.is_object()) bad(name, at + expected("{\"target\": path, \"handler\": name}", e));
            for (const auto& item : e.items()) {
                if (item.key() != "target" && item.key() != "handler")
                    bad(name, at + "unknown key '" + item.key() + "'; a binding has target, handler");
                if (!item.value().is_string())
                    bad(name, at + item.key() + ": " + expected("a text", item.value()));
            }
            auto h = e.find("handler");
            if (h == e.end() || h->get_ref<const std::string&>().empty())
                bad(name, at + "a binding needs a \"handler\"");
            out[i].handler = h->get<std::string>();
            if (auto t = e.find("target"); t != e.end()) out[i].target = t->get<std::string>();
        }
        v = std::move(out);
    }
    void field(const char* name, Asset<AudioClip>& v) override {
        const json* j = get(name);
        if (j == nullptr) return;
        if (j->is_null()) {
            v = {};
            return;
        }
        if (!j->is_string()) bad(name, expected("the resource path of an audio clip", *j));
        const std::string path = j->get<std::string>();
        if (path.empty()) {
            v = {};
            return;
        }
        std::shared_ptr<AudioClip> clip;
        try {
            clip = resources_.loadAudioClip(path);
        } catch (const ContentError& e) {
            bad(name, "the audio clip '" + path + "' (" + e.file + ") cannot be read: " + e.problem);
        }
        if (!clip) bad(name, "no audio clip at the resource path '" + path + "'");
        v.path = path;
        v.value = std::move(clip);
    }
    void refField(const char* name, RefSlot&) override {
        if (const json* j = get(name)) {
            if (!j->is_string() && !j->is_null()) bad(name, expected("an object path", *j));
            hasRefs = true;
        }
    }
    void refListField(const char* name, std::size_t, const std::function<RefSlot&(std::size_t)>&,
                      const std::function<void(std::size_t)>&) override {
        if (const json* j = get(name)) {
            list(name, *j, "a list of object paths");
            for (std::size_t i = 0; i < j->size(); ++i)
                if (!(*j)[i].is_string() && !(*j)[i].is_null())
                    bad(name, "element " + std::to_string(i) + ": " + expected("an object path", (*j)[i]));
            hasRefs = true;
        }
    }

    /// After describe(): a key the component did not ask for is a mistake in the content.
    void finish() const {
        for (const auto& item : fields_.items()) {
            if (item.key() == "type") continue;
            if (std::find(visited_.begin(), visited_.end(), item.key()) == visited_.end())
                bad(item.key(), visited_.empty() ? "unknown field; " + type_ + " has no fields"
                                                 : "unknown field; " + type_ + " has " + joined(visited_));
        }
    }

    bool hasRefs = false;

protected:
    void enumValue(const char* name, int& v, const std::vector<std::string>& names) override {
        const json* j = get(name);
        if (j == nullptr) return;
        if (j->is_string()) {
            auto it = std::find(names.begin(), names.end(), j->get_ref<const std::string&>());
            if (it == names.end()) bad(name, expected("one of " + joined(names), *j));
            v = static_cast<int>(it - names.begin());
            return;
        }
        int i = 0;
        if (!readInt(*j, i) || (!names.empty() && (i < 0 || i >= static_cast<int>(names.size()))))
            bad(name, expected(names.empty() ? "a whole number" : "one of " + joined(names), *j));
        v = i;
    }

private:
    const json* get(const char* name) {
        if (std::find(visited_.begin(), visited_.end(), name) == visited_.end()) visited_.emplace_back(name);
        auto it = fields_.find(name);
        return it == fields_.end() ? nullptr : &*it;
    }
    const json& list(const char* name, const json& j, const char* what) const {
        if (!j.is_array()) bad(name, expected(what, j));
        return j;
    }
    [[noreturn]] void bad(const std::string& name, const std::string& problem) const {
        loader_.fail(owner_.path(), name, problem + " (in " + type_ + ")");
    }

    const Loader& loader_;
    Resources& resources_;
    const json& fields_;
    const GameObject& owner_;
    const std::string& type_;
    std::vector<std::string> visited_;
};

/// Second pass over one component: its reference paths.
class ResolveVisitor final : public IgnoringVisitor {
public:
    ResolveVisitor(const Loader& loader, const Loader::Pending& p,
                   const std::function<GameObject*(const std::string&)>& lookup)
        : loader_(loader), p_(p), lookup_(lookup) {}
    using FieldVisitor::field;

    void refField(const char* name, RefSlot& slot) override {
        auto it = p_.fields->find(name);
        if (it != p_.fields->end()) assign(name, *it, slot, "");
    }
    void refListField(const char* name, std::size_t, const std::function<RefSlot&(std::size_t)>& at,
                      const std::function<void(std::size_t)>& resize) override {
        auto it = p_.fields->find(name);
        if (it == p_.fields->end()) return;
        resize(it->size());
        for (std::size_t i = 0; i < it->size(); ++i)
            assign(name, (*it)[i], at(i), "element " + std::to_string(i) + ": ");
    }

private:
    void assign(const char* name, const json& j, RefSlot& slot, const std::string& at) {
        if (j.is_null()) {
            slot.clear();
            return;
        }
        const std::string& path = j.get_ref<const std::string&>();
        GameObject* target = lookup_(path);
        if (target == nullptr)
            loader_.fail(p_.owner->path(), name,
                         at + "no object at the path '" + path + "' (in " + p_.type + ")");
        if (!slot.assign(target))
            loader_.fail(p_.owner->path(), name,
                         at + "the object '" + path + "' has no component of the referenced type (in " +
                             p_.type + ")");
    }

    const Loader& loader_;
    const Loader::Pending& p_;
    const std::function<GameObject*(const std::string&)>& lookup_;
};

void Loader::readComponent(const json& all, std::size_t index, GameObject& g, bool overrides) {
    const json& c = all[index];
    const std::string path = g.path();
    const std::string slot = "components[" + std::to_string(index) + "]";
    if (!c.is_object()) fail(path, slot, expected("an object with a \"type\"", c));
    auto t = c.find("type");
    if (t == c.end()) fail(path, slot, "a component needs a \"type\"");
    if (!t->is_string()) fail(path, slot + ".type", expected("a component type name", *t));
    const std::string& typeName = t->get_ref<const std::string&>();
    const ComponentRegistry& registry = ComponentRegistry::instance();
    const ComponentType* type = registry.find(typeName);
    if (type == nullptr) fail(path, slot + ".type", "unknown component type '" + typeName + "'");

    // On a copy of a template the n-th entry of a type changes the copy's n-th component of that
    // type; entries beyond those add components.
    Component* target = nullptr;
    if (overrides) {
        std::size_t nth = 0;
        for (std::size_t i = 0; i < index; ++i)
            if (all[i].is_object() && all[i].value("type", std::string()) == typeName) ++nth;
        for (const auto& existing : g.components()) {
            if (registry.typeOf(*existing) != type) continue;
            if (nth-- == 0) {
                target = existing.get();
                break;
            }
        }
    }
    if (target == nullptr) target = &g.addComponent(type->create());

    JsonReadVisitor fields(*this, resources_, c, g, type->name);
    target->describe(fields);
    fields.finish();
    if (fields.hasRefs) pending_.push_back({target, &c, &g, type->name});
    read_.push_back({target, &c, &g, type->name});
}

void Loader::check() {
    class Checker final : public ContentCheck {
    public:
        Checker(const Loader& loader, const Pending& p) : loader_(loader), p_(p) {}
        void require(bool ok, const char* field, const std::string& problem) override {
            if (!ok) loader_.fail(p_.owner->path(), field, problem + " (in " + p_.type + ")");
        }

    private:
        const Loader& loader_;
        const Pending& p_;
    };
    for (const Pending& p : read_) {
        Checker checker(*this, p);
        p.component->checkContent(checker);
    }
    read_.clear();
}

void Loader::resolve(const std::function<GameObject*(const std::string&)>& lookup) {
    for (const Pending& p : pending_) {
        ResolveVisitor v(*this, p, lookup);
        p.component->describe(v);
    }
    pending_.clear();
}

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(file.string(), "", "", "cannot be opened");
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) throw ContentError(file.string(), "", "", "cannot be read");
    return text.str();
}

std::unique_ptr<GameObject> buildTemplate(const std::string& text, const std::string& origin,
                                          Resources& resources) {
    Loader loader(origin, resources);
    const json doc = loader.parse(text);
    std::unique_ptr<GameObject> root = loader.create(doc, "", std::filesystem::path(origin).stem().string());
    root->setContentFile(origin);
    loader.populate(doc, *root);
    GameObject* r = root.get();
    loader.resolve([r](const std::string& path) { return r->find(path); });
    loader.check();
    return root;
}

std::vector<std::unique_ptr<GameObject>> buildScene(const std::string& text, const std::string& origin,
                                                    Resources& resources) {
    Loader loader(origin, resources);
    const json doc = loader.parse(text);
    if (!doc.is_object()) loader.fail("", "", expected("{\"objects\": [...]}", doc));
    for (const auto& item : doc.items())
        if (item.key() != "objects") loader.fail("", item.key(), "unknown key; a scene has objects");
    std::vector<std::unique_ptr<GameObject>> roots;
    auto objects = doc.find("objects");
    if (objects == doc.end()) return roots;
    if (!objects->is_array()) loader.fail("", "objects", expected("a list of objects", *objects));
    for (const json& j : *objects) {
        roots.push_back(loader.create(j, "", "GameObject"));
        // A copy of a template names the template's file.
        if (!j.contains("template")) roots.back()->setContentFile(origin);
        loader.populate(j, *roots.back());
    }
    // The first name of a path picks the first root so named; the rest is found below it.
    loader.resolve([&roots](const std::string& path) -> GameObject* {
        const auto slash = path.find('/');
        const std::string head = path.substr(0, slash);
        const std::string rest = slash == std::string::npos ? std::string() : path.substr(slash + 1);
        for (const auto& r : roots)
            if (r->name() == head)
                if (GameObject* g = r->find(rest)) return g;
        return nullptr;
    });
    loader.check();
    return roots;
}

// ---- cloning ----

/// One field of a source component, in describe() order: a copy of its value (a field may be
/// visited through a temporary that is gone once describe() returns), where a reference is, or
/// an enumeration's integer; a reference list is its length, then its elements.
struct CopiedField {
    const char* name;
    const void* field;
    int value;
    std::any copy;
};

/// Lists where the source's fields are.
class FieldCollector final : public FieldVisitor {
public:
    explicit FieldCollector(std::vector<CopiedField>& out) : out_(out) {}
    void field(const char* n, bool& v) override { keep(n, v); }
    void field(const char* n, int& v) override { keep(n, v); }
    void field(const char* n, float& v) override { keep(n, v); }
    void field(const char* n, double& v) override { keep(n, v); }
    void field(const char* n, std::string& v) override { keep(n, v); }
    void field(const char* n, glm::vec2& v) override { keep(n, v); }
    void field(const char* n, glm::vec3& v) override { keep(n, v); }
    void field(const char* n, Color& v) override { keep(n, v); }
    void field(const char* n, std::vector<int>& v) override { keep(n, v); }
    void field(const char* n, std::vector<float>& v) override { keep(n, v); }
    void field(const char* n, std::vector<std::string>& v) override { keep(n, v); }
    void field(const char* n, std::vector<HandlerBinding>& v) override { keep(n, v); }
    void field(const char* n, Asset<AudioClip>& v) override { keep(n, v); }
    void refField(const char* n, RefSlot& slot) override { add(n, slot.address()); }
    void refListField(const char* n, std::size_t count, const std::function<RefSlot&(std::size_t)>& at,
                      const std::function<void(std::size_t)>&) override {
        out_.push_back({n, nullptr, static_cast<int>(count), {}});
        for (std::size_t i = 0; i < count; ++i)
            add(n, at(i).address());
    }

protected:
    void enumValue(const char* n, int& v, const std::vector<std::string>&) override {
        out_.push_back({n, nullptr, v, {}});
    }

private:
    void add(const char* n, const void* field) { out_.push_back({n, field, 0, {}}); }
    template <class T>
    void keep(const char* n, const T& v) {
        out_.push_back({n, nullptr, 0, std::any(v)});
    }
    std::vector<CopiedField>& out_;
};

/// Sets the target's fields from the collected ones, in the same order.
class FieldAssigner final : public FieldVisitor {
public:
    FieldAssigner(const std::vector<CopiedField>& in, const Component& target) : in_(in), target_(target) {}
    void field(const char* n, bool& v) override { v = take<bool>(n); }
    void field(const char* n, int& v) override { v = take<int>(n); }
    void field(const char* n, float& v) override { v = take<float>(n); }
    void field(const char* n, double& v) override { v = take<double>(n); }
    void field(const char* n, std::string& v) override { v = take<std::string>(n); }
    void field(const char* n, glm::vec2& v) override { v = take<glm::vec2>(n); }
    void field(const char* n, glm::vec3& v) override { v = take<glm::vec3>(n); }
    void field(const char* n, Color& v) override { v = take<Color>(n); }
    void field(const char* n, std::vector<int>& v) override { v = take<std::vector<int>>(n); }
    void field(const char* n, std::vector<float>& v) override { v = take<std::vector<float>>(n); }
    void field(const char* n, std::vector<std::string>& v) override { v = take<std::vector<std::string>>(n); }
    void field(const char* n, std::vector<HandlerBinding>& v) override {
        v = take<std::vector<HandlerBinding>>(n);
    }
    void field(const char* n, Asset<AudioClip>& v) override { v = take<Asset<AudioClip>>(n); }
    void refField(const char* n, RefSlot& slot) override { slot.copyFrom(next(n).field); }
    void refListField(const char* n, std::size_t, const std::function<RefSlot&(std::size_t)>& at,
                      const std::function<void(std::size_t)>& resize) override {
        const auto count = static_cast<std::size_t>(next(n).value);
        resize(count);
        for (std::size_t i = 0; i < count; ++i)
            at(i).copyFrom(next(n).field);
    }
    void finish() const {
        if (at_ != in_.size()) mismatch(in_[at_].name);
    }

protected:
    void enumValue(const char* n, int& v, const std::vector<std::string>&) override { v = next(n).value; }

private:
    const CopiedField& next(const char* n) {
        if (at_ >= in_.size() || (in_[at_].name != n && std::strcmp(in_[at_].name, n) != 0)) mismatch(n);
        return in_[at_++];
    }
    template <class T>
    const T& take(const char* n) {
        const CopiedField& f = next(n);
        const T* v = std::any_cast<T>(&f.copy);
        if (v == nullptr) mismatch(n);
        return *v;
    }
    [[noreturn]] void mismatch(const char* n) const {
        throw std::logic_error("cannot clone a " + target_.typeName() + ": its original and its copy list " +
                               "different fields (at '" + n + "'); describe() must not depend on the " +
                               "component's state");
    }
    const std::vector<CopiedField>& in_;
    const Component& target_;
    std::size_t at_ = 0;
};

/// Copies each field the source lists into the same place of the target, a component of the
/// same most derived type: a field's offset in one object is its offset in the other. A field
/// that lies outside the source object cannot be found so; it is left for the walk of both.
class FieldCopier final : public FieldVisitor {
public:
    /// `learn`, when given, receives each field's place and copy, in describe() order.
    FieldCopier(const void* source, void* target, std::size_t size, std::vector<FieldPlan::Step>* learn)
        : source_(static_cast<const char*>(source)), target_(static_cast<char*>(target)), size_(size),
          learn_(learn) {}
    void field(const char*, bool& v) override { copy(v); }
    void field(const char*, int& v) override { copy(v); }
    void field(const char*, float& v) override { copy(v); }
    void field(const char*, double& v) override { copy(v); }
    void field(const char*, std::string& v) override { copy(v); }
    void field(const char*, glm::vec2& v) override { copy(v); }
    void field(const char*, glm::vec3& v) override { copy(v); }
    void field(const char*, Color& v) override { copy(v); }
    void field(const char*, std::vector<int>& v) override { copy(v); }
    void field(const char*, std::vector<float>& v) override { copy(v); }
    void field(const char*, std::vector<std::string>& v) override { copy(v); }
    void field(const char*, std::vector<HandlerBinding>& v) override { copy(v); }
    void field(const char*, Asset<AudioClip>& v) override { copy(v); }
    // Reference fields and enumerations arrive whole through copyWhole(); a reference visited
    // through a slot of its own is kept outside the object.
    void refField(const char*, RefSlot&) override { outside_ = true; }
    void refListField(const char*, std::size_t, const std::function<RefSlot&(std::size_t)>&,
                      const std::function<void(std::size_t)>&) override {
        outside_ = true;
    }
    /// Whether some field lay outside the object and was not copied.
    [[nodiscard]] bool missed() const { return outside_; }

protected:
    void enumValue(const char*, int&, const std::vector<std::string>&) override { outside_ = true; }
    bool copyWhole(const void* field, std::size_t size, FieldCopy copyField) override {
        place(field, size, copyField);
        return true;
    }

private:
    /// Copies the field into the target at its offset in the source, unless the field is not
    /// inside the source object.
    void place(const void* field, std::size_t size, FieldCopy copyField) {
        const auto at = reinterpret_cast<std::uintptr_t>(field);
        const auto begin = reinterpret_cast<std::uintptr_t>(source_);
        if (at < begin || at - begin > size_ || size > size_ - (at - begin)) {
            outside_ = true;
            return;
        }
        const std::size_t offset = at - begin;
        copyField(target_ + offset, field);
        if (learn_ != nullptr) learn_->push_back({offset, copyField});
    }
    template <class T>
    void copy(const T& v) {
        place(&v, sizeof(T), &copyAs<T>);
    }
    const char* source_;
    char* target_;
    std::size_t size_;
    std::vector<FieldPlan::Step>* learn_;
    bool outside_ = false;
};

struct CloneState {
    RemapTable table;
    std::vector<Component*> components;
    bool busy = false;
};

/// The registered type of a component. The registry never forgets a type, so the few types of a
/// tree are remembered by their type_info here instead of being looked up for every component.
const ComponentType& registeredType(const Component& c, const GameObject& owner) {
    thread_local std::vector<std::pair<const std::type_info*, const ComponentType*>> seen;
    const std::type_info& info = typeid(c);
    for (const auto& [i, t] : seen)
        if (i == &info) return *t;
    const ComponentType* t = ComponentRegistry::instance().find(info);
    if (t == nullptr)
        throw std::logic_error(std::string("cannot clone an unregistered component type: ") + info.name() +
                               " (on '" + owner.path() + "')");
    seen.emplace_back(&info, t);
    return *t;
}

void copyInto(const GameObject& source, GameObject& copy, CloneState& state) {
    copy.setTag(source.tag());
    // Only where it differs from the parent's: the rest find it above (cloneTree sets the root's).
    if (source.parent() != nullptr && source.contentFile() != source.parent()->contentFile())
        copy.setContentFile(source.contentFile());
    Transform& t = copy.transform();
    const Transform& s = source.transform();
    t.setLocalPosition(s.localPosition());
    t.setLocalRotation(s.localRotation());
    t.setLocalScale(s.localScale());
    state.table.emplace(&source, &copy);
    for (const auto& c : source.components()) {
        // The same copy cloneComponent makes, without its registry lookup per component.
        std::unique_ptr<Component> cc = registeredType(*c, source).clone(*c);
        state.table.emplace(c.get(), cc.get());
        state.components.push_back(cc.get());
        copy.addComponent(std::move(cc));
    }
    for (const Transform* child : s.children()) {
        const GameObject& from = child->gameObject();
        copyInto(from, copy.addChild(std::make_unique<GameObject>(from.name())), state);
    }
    if (!source.activeSelf()) copy.setActive(false);
}

void cloneWith(const GameObject& source, GameObject& copy, CloneState& state) {
    copyInto(source, copy, state);
    RemapVisitor remap(state.table);
    for (Component* c : state.components)
        c->describe(remap);
}

} // namespace

void copyDescribedFields(const Component& source, Component& target, std::size_t size, FieldPlan& plan) {
    const void* from = dynamic_cast<const void*>(&source);
    void* to = dynamic_cast<void*>(&target);
    if (plan.learned && !plan.walk) {
        for (const FieldPlan::Step& step : plan.steps)
            step.copy(static_cast<char*>(to) + step.offset, static_cast<const char*>(from) + step.offset);
        return;
    }
    if (!plan.walk) {
        // The first copy of the type learns its fields. describe() is not const (the loader
        // writes through it); the copier only reads the source.
        std::vector<FieldPlan::Step> steps;
        FieldCopier copier(from, to, size, &steps);
        const_cast<Component&>(source).describe(copier);
        plan.learned = true;
        plan.walk = copier.missed();
        if (!plan.walk) {
            plan.steps = std::move(steps);
            return;
        }
    }
    // Reused between components: a clone of such components copies thousands of fields.
    thread_local std::vector<CopiedField> fields;
    fields.clear();
    // describe() is not const (the loader writes through it); the collector only reads.
    FieldCollector collect(fields);
    const_cast<Component&>(source).describe(collect);
    if (fields.empty()) return;
    std::vector<CopiedField> own;
    // A describe() that clones (none should) would reuse the list while it is read.
    own.swap(fields);
    struct Restore {
        std::vector<CopiedField>& shared;
        std::vector<CopiedField>& own;
        ~Restore() { shared.swap(own); }
    } restore{fields, own};
    FieldAssigner assign(own, target);
    target.describe(assign);
    assign.finish();
}

std::unique_ptr<GameObject> loadTemplateFile(const std::filesystem::path& file, Resources& resources) {
    return buildTemplate(readFile(file), file.string(), resources);
}

std::unique_ptr<GameObject> loadTemplateText(const std::string& json, const std::string& origin,
                                             Resources& resources) {
    return buildTemplate(json, origin, resources);
}

std::vector<std::unique_ptr<GameObject>> loadSceneFile(const std::filesystem::path& file,
                                                       Resources& resources) {
    return buildScene(readFile(file), file.string(), resources);
}

std::vector<std::unique_ptr<GameObject>> loadSceneText(const std::string& json, const std::string& origin,
                                                       Resources& resources) {
    return buildScene(json, origin, resources);
}

std::unique_ptr<GameObject> cloneTree(const GameObject& source) {
    // The table's buckets are kept between clones: allocating a fresh bucket array for every
    // clone costs more than the copying itself. A clone started from inside a copy constructor
    // gets a table of its own.
    thread_local CloneState shared;
    auto copy = std::make_unique<GameObject>(source.name());
    copy->setContentFile(source.contentFile());
    if (shared.busy) {
        CloneState own;
        cloneWith(source, *copy, own);
        return copy;
    }
    shared.busy = true;
    struct Done {
        CloneState& s;
        ~Done() {
            s.table.clear();
            s.components.clear();
            s.busy = false;
        }
    } done{shared};
    cloneWith(source, *copy, shared);
    return copy;
}

} // namespace engine
