// One physics step over a road's worth of colliders: body motion, the z sweep, the shape tests
// and the delivery of trigger contacts.
//
// The road: rows of five lane slots every 3 units along z, each slot a trigger (coins, barriers,
// gift boxes; every fifth one a sphere), some of them nested under a holder object as authored
// templates are, and now and then two overlapping each other. A handful of cars with bodies drive
// down the lanes through them and come back to the start at the end of the road.
//
// Beside it, on the same road and the same proxies, references: a plain sort-and-sweep over
// precomputed bounds (the least a z sweep can do: no bodies to move, no bounds to read, no
// contacts to deliver), and, when the build found Box2D, the same road as a 2D Box2D world of
// sensors (x and z become Box2D's x and y; the cars are dynamic bodies). Box2D is set up its usual
// way, every road item a fixture of one static body, with the same handlers of the engine's
// components called for its contacts (begin, touching every step, end); the setup with a static
// body per item is kept beside it, labelled as what it measures (Box2D's per-body bookkeeping).
//
// The crowd: many moving bodies sharing one stretch of z (a volley of projectiles, a crowd of
// enemies) in five lanes, each with a trigger, meeting one another only within their lane.
#include "engine/Physics.h"
#include "engine/Engine.h"

#include <benchmark/benchmark.h>
#ifdef ROADBLITZ_HAVE_BOX2D
#include <box2d/box2d.h>
#endif

#include <atomic>
#include <cstdint>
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
    std::vector<engine::Collider*> itemColliders; // beside `items`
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
                itemColliders.push_back(&s);
            } else {
                auto& b = o->addComponent<engine::BoxCollider>();
                b.isTrigger = true;
                b.size = kItemSize;
                items.push_back({{x, z}, {kItemSize.x / 2, kItemSize.z / 2}, 0});
                itemColliders.push_back(&b);
            }
            ++placed;
            if (i % 40 == 0 && placed < colliders) { // a few overlap each other
                engine::GameObject& twin = engine->createObject("twin");
                twin.transform().setPosition({x + 0.3f, 0.5f, z + 0.3f});
                auto& twinBox = twin.addComponent<engine::BoxCollider>();
                twinBox.isTrigger = true;
                items.push_back({{x + 0.3f, z + 0.3f}, {0.5f, 0.5f}, 0});
                itemColliders.push_back(&twinBox);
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
BENCHMARK(BM_PhysicsStep)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

void BM_PhysicsCrowd(benchmark::State& state) {
    const auto root = std::filesystem::temp_directory_path() / "roadblitz-bench-physics";
    std::filesystem::create_directories(root);
    engine::Engine engine(engine::Engine::Options{root});
    const int n = static_cast<int>(state.range(0));
    std::vector<engine::GameObject*> movers;
    constexpr float kStretch = 100;
    for (int i = 0; i < n; ++i) {
        engine::GameObject& o = engine.createObject("mover");
        const float x = (static_cast<float>(i % kLanes) - 2.0f) * 4.0f;
        const float z = kStretch * static_cast<float>(i / kLanes) / static_cast<float>(n / kLanes + 1);
        o.transform().setPosition({x, 0.5f, z});
        o.addComponent<engine::Rigidbody>().velocity = {0, 0, 30.0f + static_cast<float>(i % 7)};
        auto& box = o.addComponent<engine::BoxCollider>();
        box.isTrigger = true;
        box.size = {1.0f, 1.0f, 1.0f};
        o.addComponent<ContactCounter>();
        movers.push_back(&o);
    }
    engine::Physics& physics = engine.physics();
    physics.step(engine::Clock::kFixedStep);
    std::size_t contacts = 0;
    for (auto _ : state) {
        physics.step(engine::Clock::kFixedStep);
        for (engine::GameObject* o : movers) { // the crowd keeps to its stretch
            glm::vec3 p = o->transform().position();
            if (p.z > kStretch) {
                p.z -= kStretch;
                o->transform().setPosition(p);
            }
        }
        contacts += physics.contactCount();
    }
    state.counters["bodies"] = n;
    state.counters["contacts/step"] =
        benchmark::Counter(static_cast<double>(contacts), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PhysicsCrowd)->Arg(256)->Arg(800)->Arg(1600)->Unit(benchmark::kMicrosecond);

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
BENCHMARK(BM_PlainSortAndSweep)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

#ifdef ROADBLITZ_HAVE_BOX2D
// ---- The same road in Box2D ----

/// Calls the handlers of the engine's components for Box2D's contacts, as the engine's own step
/// delivers them: an enter on each side when a contact begins, a stay on each side for every
/// touching contact every step, an exit when it ends. A fixture's user data is the collider it
/// stands for.
class Box2DHandlers : public b2ContactListener {
public:
    long calls = 0;
    void BeginContact(b2Contact* k) override { both(k, &engine::Component::onTriggerEnter); }
    void EndContact(b2Contact* k) override { both(k, &engine::Component::onTriggerExit); }
    void stays(b2World& world) {
        for (b2Contact* k = world.GetContactList(); k != nullptr; k = k->GetNext())
            if (k->IsTouching()) both(k, &engine::Component::onTriggerStay);
    }

private:
    using Hook = void (engine::Component::*)(engine::Collider&);
    static engine::Collider* colliderOf(b2Fixture* f) {
        return reinterpret_cast<engine::Collider*>(f->GetUserData().pointer);
    }
    void both(b2Contact* k, Hook hook) {
        engine::Collider* a = colliderOf(k->GetFixtureA());
        engine::Collider* b = colliderOf(k->GetFixtureB());
        if (a == nullptr || b == nullptr) return;
        tell(*a, *b, hook);
        tell(*b, *a, hook);
    }
    void tell(engine::Collider& self, engine::Collider& other, Hook hook) {
        for (const auto& c : self.gameObject().components())
            if (auto* counter = dynamic_cast<ContactCounter*>(c.get())) {
                (counter->*hook)(other);
                ++calls;
            }
    }
};

void Box2DShapeOf(const RoadItem& item, b2FixtureDef& fixture, b2CircleShape& circle, b2PolygonShape& box,
                  const b2Vec2& offset) {
    fixture.isSensor = true;
    if (item.radius > 0) {
        circle.m_radius = item.radius;
        circle.m_p = offset;
        fixture.shape = &circle;
    } else {
        box.SetAsBox(item.half.x, item.half.y, offset, 0);
        fixture.shape = &box;
    }
}

/// The road in a Box2D world: the items as sensors (one static body for all, or one each), the
/// cars as dynamic bodies with a sensor; steps it as the engine's benchmark does.
void RunBox2D(benchmark::State& state, bool bodyPerItem) {
    Road road(static_cast<int>(state.range(0)));
    b2World world(b2Vec2(0, 0));
    Box2DHandlers handlers;
    world.SetContactListener(&handlers);
    b2BodyDef groundDef;
    groundDef.type = b2_staticBody;
    b2Body* ground = world.CreateBody(&groundDef);
    for (std::size_t i = 0; i < road.items.size(); ++i) {
        const RoadItem& item = road.items[i];
        b2FixtureDef fixture;
        b2CircleShape circle;
        b2PolygonShape box;
        fixture.userData.pointer = reinterpret_cast<std::uintptr_t>(road.itemColliders[i]);
        if (bodyPerItem) {
            b2BodyDef def;
            def.type = b2_staticBody;
            def.position.Set(item.at.x, item.at.y);
            Box2DShapeOf(item, fixture, circle, box, b2Vec2(0, 0));
            world.CreateBody(&def)->CreateFixture(&fixture);
        } else {
            Box2DShapeOf(item, fixture, circle, box, b2Vec2(item.at.x, item.at.y));
            ground->CreateFixture(&fixture);
        }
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
        engine::GameObject* trigger = road.cars[c]->children().front();
        fixture.userData.pointer =
            reinterpret_cast<std::uintptr_t>(trigger->getComponent<engine::BoxCollider>());
        body->CreateFixture(&fixture);
        cars.push_back(body);
    }
    const float dt = static_cast<float>(engine::Clock::kFixedStep);
    world.Step(dt, 8, 3); // settle, as the engine's road does
    handlers.calls = 0;
    g_calls = 0;
    std::size_t contacts = 0;
    for (auto _ : state) {
        world.Step(dt, 8, 3);
        handlers.stays(world);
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
        benchmark::Counter(static_cast<double>(handlers.calls), benchmark::Counter::kAvgIterations);
}

/// Box2D's usual setup: the road's items are fixtures of one static body.
void BM_Box2DStep(benchmark::State& state) {
    RunBox2D(state, false);
}
BENCHMARK(BM_Box2DStep)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);

/// Every road item on a static body of its own: Box2D's per-body bookkeeping (solving, time of
/// impact, clearing forces) more than its broad phase.
void BM_Box2DStepBodyPerItem(benchmark::State& state) {
    RunBox2D(state, true);
}
BENCHMARK(BM_Box2DStepBodyPerItem)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMicrosecond);
#endif

} // namespace
