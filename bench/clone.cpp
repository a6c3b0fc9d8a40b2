// Cloning a 50-object template: 3 components per object, 4 references each, all inside the tree.
#include "engine/Content.h"
#include "engine/Engine.h"
#include "engine/Registry.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

// Plain values of several kinds for the cloner to copy. The names passed to the visitor are the
// keys that object() writes; Health has no key there, so template objects keep its default of 100.
class BenchBody : public engine::Component {
public:
    float Speed = 0;
    int Health = 100;
    std::string Label;
    glm::vec3 Offset{0};
    void describe(engine::FieldVisitor& v) override {
        v.field("Speed", Speed);
        v.field("Health", Health);
        v.field("Label", Label);
        v.field("Offset", Offset);
    }
};

// Carries the references of each object: Root, Body and the two entries that object() puts in
// Group, which makes four.
class BenchLink : public engine::Component {
public:
    engine::Ref<engine::GameObject> Root;
    engine::Ref<BenchBody> Body;
    std::vector<engine::Ref<BenchBody>> Group;
    void describe(engine::FieldVisitor& v) override {
        v.field("Root", Root);
        v.field("Body", Body);
        v.field("Group", Group);
    }
};

class BenchLook : public engine::Component {
public:
    engine::Color Tint;
    std::vector<float> Weights;
    bool Visible = true;
    void describe(engine::FieldVisitor& v) override {
        v.field("Tint", Tint);
        v.field("Weights", Weights);
        v.field("Visible", Visible);
    }
};

// These names must match the "type" strings in object() exactly, since the template text refers to
// the components by them.
const engine::ComponentRegistration<BenchBody> kBody{"BenchBody"};
const engine::ComponentRegistration<BenchLink> kLink{"BenchLink"};
const engine::ComponentRegistration<BenchLook> kLook{"BenchLook"};

// Pastes its arguments into the JSON unescaped, so names and paths must not hold quotes or
// backslashes. `self` is the object's path below the root, used for references to its own
// BenchBody; `children` is a comma-separated list of finished objects, or empty for a leaf.
std::string object(const std::string& name, const std::string& self, const std::string& children) {
    return R"({"name": ")" + name + R"(", "transform": {"position": [1, 2, 3], "rotation": [0, 45, 0]},
      "components": [
        {"type": "BenchBody", "Speed": 12.5, "Label": ")" +
           name + R"(", "Offset": [0, 1, 0]},
        {"type": "BenchLink", "Root": "", "Body": ")" +
           self + R"(", "Group": ["", ")" + self + R"("]},
        {"type": "BenchLook", "Tint": "#d0342c", "Weights": [0.5, 0.25]}],
      "children": [)" +
           children + "]}";
}

/// A root with 7 groups of 6 children plus one more leaf: 1 + 7 * 7 = 50 objects.
std::string fiftyObjects() {
    std::string groups;
    for (int g = 0; g < 7; ++g) {
        const std::string gname = "G" + std::to_string(g);
        std::string leaves;
        for (int i = 0; i < 6; ++i) {
            const std::string lname = "L" + std::to_string(i);
            // Leaf names repeat in every group, so the reference needs the whole path: g = 2 and i
            // = 3 give "G2/L3". The comma goes before each leaf but the first, as JSON allows none
            // after the last.
            leaves += (i ? "," : "") + object(lname, gname + "/" + lname, "");
        }
        groups += (g ? "," : "") + object(gname, gname, leaves);
    }
    return object("Root", "", groups);
}

// Counts the object itself and then its subtrees: a leaf gives 1, a group 1 + 6 = 7, the root 1 +
// 7 * 7 = 50.
std::size_t countObjects(const engine::GameObject& g) {
    std::size_t n = 1;
    for (engine::GameObject* c : g.children())
        n += countObjects(*c);
    return n;
}

void BM_CloneTemplate50(benchmark::State& state) {
    engine::Resources res(ROADBLITZ_CONTENT_DIR);
    // Parsed once, ahead of the timed loop, so that only cloning and freeing are measured.
    auto tmpl = engine::loadTemplateText(fiftyObjects(), "bench.json", res);
    for (auto _ : state) {
        auto copy = engine::cloneTree(*tmpl);
        benchmark::DoNotOptimize(copy.get());
    } // freeing the copy is included
    state.counters["objects"] = double(countObjects(*tmpl));
}
BENCHMARK(BM_CloneTemplate50)->Unit(benchmark::kMicrosecond);

// Through the engine: copy, place in the scene, run creation hooks; destroyed at the frame's end.
void BM_InstantiateTemplate50(benchmark::State& state) {
    engine::Engine e(engine::Engine::Options{std::filesystem::path(ROADBLITZ_CONTENT_DIR)});
    auto tmpl = engine::loadTemplateText(fiftyObjects(), "bench.json", e.resources());
    for (auto _ : state) {
        // glm takes w first, so this quaternion is the identity rotation.
        engine::GameObject& g = e.instantiate(*tmpl, glm::vec3(0, 0, 10), glm::quat(1, 0, 0, 0));
        benchmark::DoNotOptimize(&g);
        // Destroying the copy and running the frame that removes it stay off the clock. Without
        // them the copies would pile up in the scene from one iteration to the next.
        state.PauseTiming();
        e.destroy(&g);
        e.frame(1.0 / 60);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InstantiateTemplate50)->Unit(benchmark::kMicrosecond);

} // namespace
