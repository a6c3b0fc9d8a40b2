// One physics step over a road's worth of colliders: body motion, the z sweep, the shape tests
// and the delivery of trigger contacts.
//
// The road: rows of five lane slots every 3 units along z, each slot a trigger (coins, barriers,
// gift boxes; every fifth one a sphere), some of them nested under a holder object as authored
// templates are, and now and then two overlapping each other. A handful of cars with bodies drive
// down the lanes through them and come back to the start at the end of the road.
#include "engine/Physics.h"
#include "engine/Engine.h"

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

// Heap allocations, counted so the benchmark can show that a steady step makes none.
namespace {
std::atomic<long> g_allocations{0};
}

void* operator new(std::size_t n) {
    ++g_allocations;
    if (void* p = std::malloc(n == 0 ? 1 : n)) return p;
    throw std::bad_alloc();
}
// These are the replacements of the allocation functions above, so free() matches malloc().
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
#pragma GCC diagnostic pop

namespace {

long g_calls = 0;

class ContactCounter : public engine::Component {
public:
    void onTriggerEnter(engine::Collider&) override { ++g_calls; }
    void onTriggerStay(engine::Collider&) override { ++g_calls; }
    void onTriggerExit(engine::Collider&) override { ++g_calls; }
};

constexpr int kLanes = 5;
constexpr float kLaneWidth = 2.0f;
constexpr float kRowSpacing = 3.0f;
constexpr int kCars = 6;

struct Road {
    std::unique_ptr<engine::Engine> engine;
    std::vector<engine::GameObject*> cars;
    float length = 0;

    explicit Road(int colliders) {
        const auto root = std::filesystem::temp_directory_path() / "roadblitz-bench-physics";
        std::filesystem::create_directories(root);
        engine = std::make_unique<engine::Engine>(engine::Engine::Options{root});
        int placed = 0;
        for (int i = 0; placed < colliders; ++i) {
            const float x = (static_cast<float>(i % kLanes) - 2.0f) * kLaneWidth;
            const float z = static_cast<float>(i / kLanes) * kRowSpacing;
            engine::GameObject* o = &engine->createObject("item");
            o->transform().setPosition({x, 0.5f, z});
            if (i % 3 == 0) { // an authored template: the collider sits on a child
                engine::GameObject& child = engine->createObject("volume");
                child.transform().setParent(&o->transform(), false);
                o = &child;
            }
            o->addComponent<ContactCounter>();
            if (i % 5 == 4) {
                auto& s = o->addComponent<engine::SphereCollider>();
                s.isTrigger = true;
                s.radius = 0.6f;
            } else {
                auto& b = o->addComponent<engine::BoxCollider>();
                b.isTrigger = true;
                b.size = {1.5f, 1.0f, 1.5f};
            }
            ++placed;
            if (i % 40 == 0 && placed < colliders) { // a few overlap each other
                engine::GameObject& twin = engine->createObject("twin");
                twin.transform().setPosition({x + 0.3f, 0.5f, z + 0.3f});
                twin.addComponent<engine::BoxCollider>().isTrigger = true;
                ++placed;
            }
            length = z + kRowSpacing;
        }
        for (int c = 0; c < kCars; ++c) {
            engine::GameObject& car = engine->createObject("car");
            car.transform().setPosition(
                {(static_cast<float>(c % kLanes) - 2.0f) * kLaneWidth, 0.5f, length * c / kCars});
            car.addComponent<engine::Rigidbody>().velocity = {0, 0, 20.0f + 5.0f * static_cast<float>(c)};
            car.addComponent<ContactCounter>();
            engine::GameObject& trigger = engine->createObject("carTrigger");
            trigger.transform().setParent(&car.transform(), false);
            auto& box = trigger.addComponent<engine::BoxCollider>();
            box.isTrigger = true;
            box.size = {1.8f, 1.2f, 4.0f};
            trigger.addComponent<ContactCounter>();
            cars.push_back(&car);
        }
        engine->frame(engine::Clock::kFixedStep); // settle: the first sort and the first contacts
    }

    void wrapCars() {
        for (engine::GameObject* car : cars) {
            glm::vec3 p = car->transform().position();
            if (p.z > length) {
                p.z -= length;
                car->transform().setPosition(p);
            }
        }
    }
};

void BM_PhysicsStep(benchmark::State& state) {
    Road road(static_cast<int>(state.range(0)));
    engine::Physics& physics = road.engine->physics();
    std::size_t contacts = 0;
    g_calls = 0;
    const long allocationsBefore = g_allocations;
    for (auto _ : state) {
        physics.step(engine::Clock::kFixedStep);
        road.wrapCars();
        contacts += physics.contactCount();
    }
    state.counters["colliders"] = static_cast<double>(physics.colliderCount());
    state.counters["contacts/step"] =
        benchmark::Counter(static_cast<double>(contacts), benchmark::Counter::kAvgIterations);
    state.counters["handler calls/step"] =
        benchmark::Counter(static_cast<double>(g_calls), benchmark::Counter::kAvgIterations);
    state.counters["allocations/step"] = benchmark::Counter(
        static_cast<double>(g_allocations - allocationsBefore), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsStep)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
