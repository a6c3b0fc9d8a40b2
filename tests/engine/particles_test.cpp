/*
 * Plays particle systems through the engine's frames and checks how many particles live, how they
 * change with age and when they end. The helper hands out a system that does not start by itself,
 * so a test sets its fields, calls play() and then lets a chosen stretch of time pass. The last
 * tests cover playing on activation, cloning, and render components filled from scene text.
 */
#include "EngineFixture.h"

#include "engine/Engine.h"
#include "engine/Render.h"
#include "engine/Time.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

namespace {

using engine::ParticleSystem;
constexpr double kFrame = 0.02;

class Particles : public testing_support::EngineFixture {
protected:
    /// A system on an inactive object, so a test sets it up before anything plays.
    ParticleSystem& system(ParticleSystem::Kind kind) {
        engine::GameObject& o = engine().createObject("effect");
        o.setActive(false);
        auto& p = o.addComponent<ParticleSystem>();
        p.kind = kind;
        // Has to be off before the object is activated, or the effect would start with its default
        // fields.
        p.playOnAwake = false;
        o.setActive(true);
        return p;
    }
    // Adding one half rounds to the nearest frame count; a plain cut would lose a frame whenever
    // the quotient falls a hair below a whole number, such as 0.18 / 0.02 just under 9.
    void run(double seconds) { frames(int(seconds / kFrame + 0.5), kFrame); }
};

TEST_F(Particles, ABurstEmitsItsCountAtOnceAndEachDiesAtItsLifetime) {
    ParticleSystem& p = system(ParticleSystem::Kind::Burst);
    p.burstCount = 25;
    p.lifetime = 0.4f;
    p.startSize = 1;
    p.endSize = 3;
    p.startColor = {1, 0, 0, 1};
    p.endColor = {0, 0, 1, 0};
    p.transform().setPosition({0, 5, 0});
    p.play();
    // The burst is emitted inside play(), before any frame has run.
    ASSERT_EQ(p.particles().size(), 25u);
    EXPECT_TRUE(p.isPlaying());

    run(0.2); // half way
    ASSERT_EQ(p.particles().size(), 25u) << "no more than one burst";
    for (const engine::Particle& q : p.particles()) {
        // Size and colour go linearly from start to end over the lifetime: at 0.2 of 0.4 s, size 1
        // to 3 gives 2, and red and alpha, 1 to 0, give 0.5.
        EXPECT_NEAR(q.size, 2.0f, 1e-3f);
        EXPECT_NEAR(q.color.r, 0.5f, 1e-3f);
        EXPECT_NEAR(q.color.a, 0.5f, 1e-3f);
        EXPECT_GT(glm::length(q.position - glm::vec3(0, 5, 0)), 0.0f) << "particles move";
    }
    // Age 0.38 s, one frame short of the lifetime; the next frame takes all 25 at once, since they
    // were born together.
    run(0.18);
    EXPECT_EQ(p.particles().size(), 25u);
    run(0.02);
    EXPECT_TRUE(p.particles().empty());
    EXPECT_FALSE(p.isAlive());
}

TEST_F(Particles, AStreamEmitsAtItsRateForItsDuration) {
    ParticleSystem& p = system(ParticleSystem::Kind::Stream);
    p.rate = 50;
    p.duration = 1;
    // Longer than the whole test runs, so no particle dies and the list size equals the number
    // emitted.
    p.lifetime = 10;
    p.play();
    run(0.5);
    EXPECT_EQ(p.particles().size(), 25u);
    // At one particle per frame this would make 75, but emission ends at 1 s with 50.
    run(1.0);
    EXPECT_EQ(p.particles().size(), 50u) << "emission ends with the duration";
    // Playing means still emitting; alive also covers particles that remain afterwards.
    EXPECT_FALSE(p.isPlaying());
    EXPECT_TRUE(p.isAlive());

    p.duration = 0; // until stopped
    p.play();
    run(2.0);
    // Playing again keeps the 50 already there and adds 2 s at 50 per second.
    EXPECT_EQ(p.particles().size(), 150u);
    p.stop();
    run(1.0);
    EXPECT_EQ(p.particles().size(), 150u);
}

TEST_F(Particles, TheEffectFreezesWhileTheGameIsPaused) {
    ParticleSystem& p = system(ParticleSystem::Kind::Cloud);
    p.rate = 100;
    p.lifetime = 0.5f;
    p.play();
    run(0.2);
    const std::size_t before = p.particles().size();
    const float age = p.particles().front().age;
    engine::Time::setTimeScale(0);
    // Four lifetimes of real time: without the freeze the particles seen before would all be gone.
    run(2.0);
    EXPECT_EQ(p.particles().size(), before);
    EXPECT_EQ(p.particles().front().age, age);
    engine::Time::setTimeScale(1);
}

TEST_F(Particles, CountIsBoundedAndFlashesAreShort) {
    ParticleSystem& stream = system(ParticleSystem::Kind::Stream);
    // Asks for 200,000 particles in each 0.02 s frame, and the lifetime outlasts the run, so only
    // the cap limits the list.
    stream.rate = 1e7f;
    stream.lifetime = 5;
    stream.play();
    run(0.5);
    EXPECT_EQ(stream.particles().size(), ParticleSystem::kMaxParticles);

    ParticleSystem& flash = system(ParticleSystem::Kind::Flash);
    flash.burstCount = 8;
    // Deliberately longer than a flash may last, so the check below shows that the particles get
    // the shorter limit.
    flash.lifetime = 2;
    flash.play();
    ASSERT_EQ(flash.particles().size(), 8u);
    EXPECT_LE(flash.particles().front().lifetime, ParticleSystem::kFlashLifetime);
    // One extra frame carries the age past the limit whatever the rounding.
    run(ParticleSystem::kFlashLifetime + kFrame);
    EXPECT_TRUE(flash.particles().empty());
}

TEST_F(Particles, PlayOnAwakePlaysOnEnableAndDisableClears) {
    engine::GameObject& o = engine().createObject("explosion");
    o.setActive(false);
    auto& p = o.addComponent<ParticleSystem>();
    p.burstCount = 12;
    EXPECT_TRUE(p.particles().empty());
    o.setActive(true);
    EXPECT_EQ(p.particles().size(), 12u);
    o.setActive(false);
    EXPECT_FALSE(p.isAlive());

    // A clone of a live effect starts from its own awake, not with the original's particles.
    o.setActive(true);
    // Switched off after the original has burst, so the copy does not play on its own and any
    // particle in it could only come from the original.
    p.playOnAwake = false;
    engine::GameObject& copy = engine().instantiate(o);
    EXPECT_TRUE(copy.getComponent<ParticleSystem>()->particles().empty());
}

TEST_F(Particles, RenderComponentsReadTheirFieldsFromContent) {
    // The inactive "Spare" comes before "Eye" and has the same tag, so picking the first tagged
    // camera without regard to its state would fail the check.
    engine().loadSceneText(R"({ "objects": [
        { "name": "Ramp", "components": [ { "type": "MeshRenderer", "mesh": "Wedge", "color": "#336699",
            "size": [2, 1, 4], "emissive": true } ] },
        { "name": "Spare", "tag": "MainCamera", "active": false, "components": [ { "type": "Camera" } ] },
        { "name": "Eye", "tag": "MainCamera", "components": [ { "type": "Camera", "fieldOfView": 50 },
            { "type": "Light", "intensity": 0.5 }, { "type": "RenderSettings", "fogEnd": 300 } ] },
        { "name": "Dust", "components": [ { "type": "ParticleSystem", "kind": "Cloud", "rate": 10,
            "playOnAwake": false, "loop": true } ] } ] })");
    const auto* mesh = engine().find("Ramp")->getComponent<engine::MeshRenderer>();
    EXPECT_EQ(mesh->mesh, engine::MeshKind::Wedge);
    EXPECT_EQ(mesh->size, glm::vec3(2, 1, 4));
    EXPECT_TRUE(mesh->emissive);
    ASSERT_NE(engine::Camera::main(engine()), nullptr);
    EXPECT_EQ(engine::Camera::main(engine())->fieldOfView, 50);
    EXPECT_EQ(engine::Camera::main(engine())->gameObject().name(), "Eye")
        << "the inactive camera does not count";
    const auto* dust = engine().find("Dust")->getComponent<ParticleSystem>();
    EXPECT_EQ(dust->kind, ParticleSystem::Kind::Cloud);
    EXPECT_FALSE(dust->isPlaying());
}

} // namespace
