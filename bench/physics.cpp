// One physics step over a road's worth of colliders: body motion, the z sweep, the shape tests
// and the delivery of trigger contacts.
//
// The road: rows of five lane slots every 3 units along z, each slot a trigger (coins, barriers,
// gift boxes; every fifth one a sphere), some of them nested under a holder object as authored
// templates are, and now and then two overlapping each other. A handful of cars with bodies drive
// down the lanes through them and come back to the start at the end of the road.
//
// Beside it, on the same road and the same proxies, two references: a plain sort-and-sweep over
// precomputed bounds (the least a z sweep can do: no bodies to move, no bounds to read, no
// contacts to deliver), and, when the build found Box2D, the same road as a 2D Box2D world of
// sensors (x and z become Box2D's x and y; the cars are dynamic bodies).
#include "engine/Physics.h"
#include "engine/Engine.h"

#include <benchmark/benchmark.h>
#ifdef ROADBLITZ_HAVE_BOX2D
#include <box2d/box2d.h>
#endif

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

constexpr glm::vec3 kItemSize{1.5f, 1.0f, 1.5f};
constexpr float kItemRadius = 0.6f;
constexpr glm::vec3 kCarTriggerSize{1.8f, 1.2f, 4.0f};

/// What the road holds, for the references: each collider's centre and half extents on the road
/// (x, z), or its radius.
struct RoadItem {
    glm::vec2 at;
    glm::vec2 half;
    float radius; // > 0: a sphere
};

struct Road {
    std::unique_ptr<engine::Engine> engine;
    std::vector<engine::GameObject*> cars;
    std::vector<RoadItem> items;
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
                s.radius = kItemRadius;
                items.push_back({{x, z}, glm::vec2(kItemRadius), kItemRadius});
            } else {
                auto& b = o->addComponent<engine::BoxCollider>();
                b.isTrigger = true;
                b.size = kItemSize;
                items.push_back({{x, z}, {kItemSize.x / 2, kItemSize.z / 2}, 0});
            }
            ++placed;
            if (i % 40 == 0 && placed < colliders) { // a few overlap each other
                engine::GameObject& twin = engine->createObject("twin");
                twin.transform().setPosition({x + 0.3f, 0.5f, z + 0.3f});
                twin.addComponent<engine::BoxCollider>().isTrigger = true;
                items.push_back({{x + 0.3f, z + 0.3f}, {0.5f, 0.5f}, 0});
                ++placed;
            }
            length = z + kRowSpacing;
        }
        for (int c = 0; c < kCars; ++c) {
            engine::GameObject& car = engine->createObject("car");
            car.transform().setPosition(
                {(static_cast<float>(c % kLanes) - 2.0f) * kLaneWidth, 0.5f, length * c / kCars});
            car.addComponent<engine::Rigidbody>().velocity = {0, 0, carSpeed(c)};
            car.addComponent<ContactCounter>();
            engine::GameObject& trigger = engine->createObject("carTrigger");
            trigger.transform().setParent(&car.transform(), false);
            auto& box = trigger.addComponent<engine::BoxCollider>();
            box.isTrigger = true;
            box.size = kCarTriggerSize;
            trigger.addComponent<ContactCounter>();
            cars.push_back(&car);
        }
        engine->frame(engine::Clock::kFixedStep); // settle: the first sort and the first contacts
    }

    [[nodiscard]] static float carSpeed(int c) { return 20.0f + 5.0f * static_cast<float>(c); }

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

// ---- A plain sort-and-sweep over the same proxies ----

/// The bounds the engine found for each collider, with its body (index, -1 for none) and speed.
struct PlainProxy {
    engine::Bounds bounds; // swept over the step for the cars, as the engine's are
    engine::Bounds at;     // where it is at the end of the step
    int body;
    float speed;
    bool trigger;
};

void BM_PlainSortAndSweep(benchmark::State& state) {
    Road road(static_cast<int>(state.range(0)));
    std::vector<PlainProxy> proxies;
    const float far = 1e30f;
    for (engine::Collider* c : road.engine->physics().overlapBox({glm::vec3(-far), glm::vec3(far)})) {
        engine::Rigidbody* b = c->attachedRigidbody();
        int body = -1;
        for (std::size_t k = 0; k < road.cars.size(); ++k)
            if (b != nullptr && &b->gameObject() == road.cars[k]) body = static_cast<int>(k);
        proxies.push_back(
            {c->worldBounds(), c->worldBounds(), body, b != nullptr ? b->velocity.z : 0.0f, c->isTrigger});
    }
    const float dt = static_cast<float>(engine::Clock::kFixedStep);
    std::size_t pairs = 0;
    for (auto _ : state) {
        // The cars move on (their bounds swept over the step) and wrap at the end of the road.
        for (PlainProxy& p : proxies) {
            if (p.body < 0) continue;
            const float back = p.speed * dt;
            p.at.min.z += back;
            p.at.max.z += back;
            if (p.at.min.z > road.length) {
                p.at.min.z -= road.length;
                p.at.max.z -= road.length;
            }
            p.bounds = p.at;
            p.bounds.min.z -= back;
        }
        // Nearly sorted from the last step: insertion sort by the lowest z.
        for (std::size_t i = 1; i < proxies.size(); ++i) {
            if (!(proxies[i].bounds.min.z < proxies[i - 1].bounds.min.z)) continue;
            const PlainProxy moving = proxies[i];
            std::size_t j = i;
            for (; j > 0 && moving.bounds.min.z < proxies[j - 1].bounds.min.z; --j)
                proxies[j] = proxies[j - 1];
            proxies[j] = moving;
        }
        for (std::size_t i = 0; i < proxies.size(); ++i) {
            const PlainProxy& a = proxies[i];
            for (std::size_t j = i + 1; j < proxies.size() && proxies[j].bounds.min.z <= a.bounds.max.z;
                 ++j) {
                const PlainProxy& b = proxies[j];
                if (a.body == b.body || (!a.trigger && !b.trigger)) continue;
                if (a.bounds.intersects(b.bounds)) ++pairs;
            }
        }
        benchmark::DoNotOptimize(pairs);
    }
    state.counters["colliders"] = static_cast<double>(proxies.size());
    state.counters["contacts/step"] =
        benchmark::Counter(static_cast<double>(pairs), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlainSortAndSweep)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

#ifdef ROADBLITZ_HAVE_BOX2D
// ---- The same road in Box2D ----

class Box2DCounter : public b2ContactListener {
public:
    long calls = 0;
    void BeginContact(b2Contact* /*contact*/) override { ++calls; }
    void EndContact(b2Contact* /*contact*/) override { ++calls; }
};

void BM_Box2DStep(benchmark::State& state) {
    Road road(static_cast<int>(state.range(0)));
    b2World world(b2Vec2(0, 0));
    Box2DCounter counter;
    world.SetContactListener(&counter);
    for (const RoadItem& item : road.items) {
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(item.at.x, item.at.y);
        b2Body* body = world.CreateBody(&def);
        b2FixtureDef fixture;
        fixture.isSensor = true;
        b2CircleShape circle;
        b2PolygonShape box;
        if (item.radius > 0) {
            circle.m_radius = item.radius;
            fixture.shape = &circle;
        } else {
            box.SetAsBox(item.half.x, item.half.y);
            fixture.shape = &box;
        }
        body->CreateFixture(&fixture);
    }
    std::vector<b2Body*> cars;
    for (std::size_t c = 0; c < road.cars.size(); ++c) {
        const glm::vec3 p = road.cars[c]->transform().position();
        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(p.x, p.z);
        def.linearVelocity.Set(0, Road::carSpeed(static_cast<int>(c)));
        b2Body* body = world.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(kCarTriggerSize.x / 2, kCarTriggerSize.z / 2);
        b2FixtureDef fixture;
        fixture.isSensor = true;
        fixture.density = 1;
        fixture.shape = &box;
        body->CreateFixture(&fixture);
        cars.push_back(body);
    }
    const float dt = static_cast<float>(engine::Clock::kFixedStep);
    world.Step(dt, 8, 3); // settle, as the engine's road does
    counter.calls = 0;
    std::size_t contacts = 0;
    for (auto _ : state) {
        world.Step(dt, 8, 3);
        for (b2Body* car : cars) {
            const b2Vec2 p = car->GetPosition();
            if (p.y > road.length) car->SetTransform(b2Vec2(p.x, p.y - road.length), 0);
        }
        for (b2Contact* k = world.GetContactList(); k != nullptr; k = k->GetNext())
            if (k->IsTouching()) ++contacts;
    }
    state.counters["colliders"] = static_cast<double>(road.items.size() + cars.size());
    state.counters["contacts/step"] =
        benchmark::Counter(static_cast<double>(contacts), benchmark::Counter::kAvgIterations);
    state.counters["handler calls/step"] =
        benchmark::Counter(static_cast<double>(counter.calls), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Box2DStep)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);
#endif

} // namespace

BENCHMARK_MAIN();
