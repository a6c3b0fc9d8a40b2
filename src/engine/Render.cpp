/*
 * Lists the fields of the render components, picks the main camera and simulates particle effects.
 * A ParticleSystem starts with play(), which resets its clock and emits at once for bursts and
 * flashes; simulate() then ages, removes and moves the living particles before it emits new ones.
 * The playing flag in state_ governs emission only, so particles left after stop() keep moving
 * until they age out. Particles are added in emit() alone, which is where the kMaxParticles limit
 * is kept.
 */
#include "engine/Render.h"

#include "engine/SceneQueries.h"
#include "engine/Time.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

void MeshRenderer::describe(FieldVisitor& v) {
    // The labels stand in the order of MeshKind's enumerators; keep the two in step.
    v.enumField("mesh", mesh, {"Box", "Wedge", "Cylinder", "Sphere", "Plane"});
    v.field("color", color);
    v.field("emissive", emissive);
    v.field("size", size);
    v.field("center", center);
}

void Camera::describe(FieldVisitor& v) {
    v.field("fieldOfView", fieldOfView);
    v.field("nearClip", nearClip);
    v.field("farClip", farClip);
    v.field("clearColor", clearColor);
}

Camera* Camera::main(const SceneQueries& scenes) {
    // A tagged object whose cameras are all off does not end the search; the next tagged object is
    // tried.
    for (GameObject* o : scenes.findAllWithTag("MainCamera"))
        for (Camera* c : o->getComponents<Camera>())
            if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

void Light::describe(FieldVisitor& v) {
    v.field("color", color);
    v.field("intensity", intensity);
    v.field("ambient", ambient);
}

void RenderSettings::describe(FieldVisitor& v) {
    v.field("fog", fog);
    v.field("fogColor", fogColor);
    v.field("fogStart", fogStart);
    v.field("fogEnd", fogEnd);
}

// ---- ParticleSystem ----

namespace {
// Lets a particle that should die exactly at its lifetime do so despite float steps adding up.
constexpr float kAgeTolerance = 1e-4f;

Color mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

Color flashColor(const Color& c) {
    return mix(c, Color{1, 1, 1, c.a}, 0.5f);
}

std::uint32_t nextSeed() {
    // Effects draw from their own generators: the shared Random must stay untouched by how many
    // particles happen to fly, or seeded runs would stop repeating.
    static std::atomic<std::uint32_t> counter{0x9E3779B9u};
    // The step is odd, so the counter passes through all 2^32 values before one repeats. Zero is
    // replaced because the xorshift in random01 could never leave it.
    std::uint32_t s = counter.fetch_add(0x6D2B79F5u) ^ 0xA5A5A5A5u;
    return s != 0 ? s : 1u;
}
} // namespace

void ParticleSystem::describe(FieldVisitor& v) {
    v.enumField("kind", kind, {"Burst", "Stream", "Flash", "Cloud"});
    v.field("startColor", startColor);
    v.field("endColor", endColor);
    v.field("lifetime", lifetime);
    v.field("speed", speed);
    v.field("startSize", startSize);
    v.field("endSize", endSize);
    v.field("burstCount", burstCount);
    v.field("rate", rate);
    v.field("duration", duration);
    v.field("spread", spread);
    v.field("gravity", gravity);
    v.field("playOnAwake", playOnAwake);
    v.field("loop", loop);
    v.field("unscaledTime", unscaledTime);
}

float ParticleSystem::random01() {
    std::uint32_t& x = state_.rng;
    // Zero means not seeded yet. A non-zero xorshift state never becomes zero, so this happens
    // once per system.
    if (x == 0) x = nextSeed();
    x ^= x << 13;
    x ^= x >> 17;
    x ^= x << 5;
    // The top 24 bits fit a float exactly, and dividing by 2^24 gives a value from 0 up to but not
    // including 1.
    return float(x >> 8) * (1.0f / 16777216.0f);
}

glm::vec3 ParticleSystem::randomInSphere() {
    // Draws points in the cube until one falls inside the unit sphere, which about 52% do. The cap
    // bounds the work; after 16 misses the centre is used.
    for (int i = 0; i < 16; ++i) {
        const glm::vec3 p{random01() * 2 - 1, random01() * 2 - 1, random01() * 2 - 1};
        if (glm::dot(p, p) <= 1) return p;
    }
    return glm::vec3(0);
}

// A restart leaves the particles of an earlier run in place, and they count against the limit for
// the new ones.
void ParticleSystem::play() {
    state_.playing = true;
    state_.elapsed = 0;
    state_.emitCarry = 0;
    if (kind == Kind::Burst || kind == Kind::Flash) emit(burstCount);
}

void ParticleSystem::stop() {
    state_.playing = false;
}

void ParticleSystem::clear() {
    state_.playing = false;
    state_.particles.clear();
}

void ParticleSystem::onEnable() {
    if (playOnAwake) play();
}

void ParticleSystem::onDisable() {
    clear();
}

void ParticleSystem::onUpdate() {
    simulate(unscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime());
}

void ParticleSystem::simulate(double frameSeconds) {
    // Written as a negation so that NaN returns here too.
    if (!(frameSeconds > 0)) return; // paused, or nonsense: the effect holds still

    const float seconds = float(frameSeconds);
    auto& ps = state_.particles;
    for (Particle& p : ps)
        p.age += seconds;
    std::erase_if(ps, [](const Particle& p) { return p.age + kAgeTolerance >= p.lifetime; });
    // Matches the colour emit() gave the particle, so a flash does not jump to its plain start
    // colour after one frame.
    const Color from = kind == Kind::Flash ? flashColor(startColor) : startColor;
    for (Particle& p : ps) {
        p.velocity.y -= gravity * seconds;
        p.position += p.velocity * seconds;
        const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
        p.color = mix(from, endColor, t);
        p.size = startSize + (endSize - startSize) * t;
    }

    if (!state_.playing) return;
    if (kind == Kind::Burst || kind == Kind::Flash) {
        if (loop) {
            const double period = duration > 0 ? duration : lifetime;
            state_.elapsed += frameSeconds;
            if (period > 0) {
                // A long frame catches up on every repeat it spans: with a period of 0.5 and a
                // frame of 1.2 s from zero, two bursts go out and 0.2 s stays on the clock. A
                // period of zero would never end this loop, hence the test above.
                while (state_.elapsed >= period) {
                    state_.elapsed -= period;
                    emit(burstCount);
                }
            }
        } else if (ps.empty()) {
            state_.playing = false; // the one burst has played out
        }
        return;
    }

    // Streams and clouds: emit for the part of this frame that lies within the duration.
    double window = frameSeconds;
    // With duration 1, elapsed 0.9 and a frame of 0.25 s, only 0.1 s emits. A looping system uses
    // the whole frame, so it has no gap at the wrap.
    if (duration > 0 && !loop)
        window = std::max(0.0, std::min(frameSeconds, double(duration) - state_.elapsed));
    state_.elapsed += frameSeconds;
    // The fraction is carried over: 30 per second at 60 frames per second adds 0.5 a frame, so one
    // particle appears every second frame.
    state_.emitCarry += double(std::max(0.0f, rate)) * window;
    const double whole = std::floor(state_.emitCarry + 1e-9); // 50/s over 0.02 s is one, not 0.999...
    state_.emitCarry -= whole;
    // Limited before the cast, as a huge rate could exceed what an int holds. Particles over the
    // limit are dropped, not owed to later frames.
    emit(int(std::min(whole, double(kMaxParticles))));
    if (duration > 0 && state_.elapsed >= duration) {
        if (loop)
            state_.elapsed = std::fmod(state_.elapsed, double(duration));
        else
            state_.playing = false;
    }
}

void ParticleSystem::emit(int count) {
    auto& ps = state_.particles;
    if (count <= 0 || ps.size() >= kMaxParticles) return;
    // With 1990 alive, a burst of 40 adds 10. The return above keeps the subtraction from wrapping
    // below zero.
    count = int(std::min<std::size_t>(std::size_t(count), kMaxParticles - ps.size()));
    const glm::vec3 origin = transform().position();
    glm::vec3 forward = transform().forward();
    if (glm::dot(forward, forward) < 1e-8f) forward = {0, 0, 1};
    const float s = std::clamp(spread, 0.0f, 1.0f);
    // Keeps the division by lifetime in simulate() away from zero.
    const float life = std::max(lifetime, 1e-3f);

    for (int i = 0; i < count; ++i) {
        Particle p{};
        p.age = 0;
        p.lifetime = life;
        p.size = startSize;
        p.color = startColor;
        p.position = origin;
        if (kind == Kind::Cloud) {
            // Here spread is a radius in world units and may exceed 1; the other kinds use it
            // clamped, as a blend factor.
            p.position += randomInSphere() * std::max(0.0f, spread);
            p.velocity = randomInSphere() * (speed * 0.2f);
        } else {
            // A spread of 0 keeps forward and 1 is fully random. The two parts can cancel out, and
            // normalising a zero vector would give NaN, so forward stands in.
            glm::vec3 dir = forward * (1 - s) + randomInSphere() * s;
            dir = glm::dot(dir, dir) < 1e-8f ? forward : glm::normalize(dir);
            // Bursts vary their speeds so the cloud of sparks has depth.
            const float v = kind == Kind::Stream ? speed : speed * (0.5f + 0.5f * random01());
            p.velocity = dir * v;
        }
        if (kind == Kind::Flash) {
            p.lifetime = std::min(life, kFlashLifetime);
            p.color = flashColor(startColor);
        }
        ps.push_back(p);
    }
}

} // namespace engine
