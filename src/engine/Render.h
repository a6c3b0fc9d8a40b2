#pragma once
// What the renderer draws: meshes with a colour, a camera, a light, fog and particles. The model
// lives here so the headless build runs the same game; the desktop backend draws it.

#include "engine/Fields.h"
#include "engine/Fwd.h"
#include "engine/GameObject.h"

#include <glm/glm.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

enum class MeshKind { Box, Wedge, Cylinder, Sphere, Plane };

class MeshRenderer : public Component {
public:
    static constexpr std::uint32_t kFamily = kFamilyMeshRenderer;
    using FamilyOwner = MeshRenderer;
    MeshRenderer() { joinFamily(kFamily); }
    MeshKind mesh = MeshKind::Box;
    Color color{0.8f, 0.8f, 0.8f, 1};
    /// Lit by nothing: lights, lamps, flames.
    bool emissive = false;
    /// Size of the mesh before the object's scale (a unit mesh by default).
    glm::vec3 size{1};
    glm::vec3 center{0};
    void describe(FieldVisitor& v) override;
};

class Camera : public Component {
public:
    static constexpr std::uint32_t kFamily = kFamilyCamera;
    using FamilyOwner = Camera;
    Camera() { joinFamily(kFamily); }
    float fieldOfView = 60; // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000;
    Color clearColor{0.55f, 0.75f, 0.95f, 1};
    void describe(FieldVisitor& v) override;
    /// The enabled camera on the first active object tagged "MainCamera", or nullptr.
    static Camera* main(const SceneQueries& scenes);
};

class Light : public Component {
public:
    static constexpr std::uint32_t kFamily = kFamilyLight;
    using FamilyOwner = Light;
    Light() { joinFamily(kFamily); }
    Color color{1, 0.97f, 0.9f, 1};
    float intensity = 1;
    Color ambient{0.45f, 0.5f, 0.6f, 1};
    void describe(FieldVisitor& v) override;
};

/// Scene-wide render settings: distance fog.
class RenderSettings : public Component {
public:
    static constexpr std::uint32_t kFamily = kFamilyRenderSettings;
    using FamilyOwner = RenderSettings;
    RenderSettings() { joinFamily(kFamily); }
    bool fog = true;
    Color fogColor{0.72f, 0.82f, 0.92f, 1};
    float fogStart = 60;
    float fogEnd = 420;
    void describe(FieldVisitor& v) override;
};

struct Particle {
    glm::vec3 position;
    glm::vec3 velocity;
    float age;
    float lifetime;
    float size;
    Color color;
};

/// A particle effect: a burst (explosions), a stream (exhaust fire and smoke), a flash (muzzles)
/// or a cloud (dust). Particles live in world space and are simulated on frame time, so they
/// freeze while the game is paused; with `unscaledTime` they follow real time and play on over a
/// paused game (a crash, a finish).
///
/// Burst: burstCount particles at once on play(). Flash: the same, short-lived (at most
/// kFlashLifetime) and brightened towards white. Stream: `rate` particles per second from the
/// object along its forward direction, widened by `spread`. Cloud: `rate` per second anywhere
/// within `spread` world units of the object, drifting slowly. Streams and clouds emit until
/// stop() or until `duration` has passed (0: until stopped); with `loop` a burst or flash repeats
/// every `duration` (or `lifetime` when 0) and a stream or cloud never runs out. Each particle
/// moves by its velocity (pulled down by `gravity`), fades from startColor to endColor, grows
/// from startSize to endSize and dies at `lifetime`. At most kMaxParticles live at once.
class ParticleSystem : public Component {
public:
    static constexpr std::uint32_t kFamily = kFamilyParticleSystem;
    using FamilyOwner = ParticleSystem;
    ParticleSystem() { joinFamily(kFamily); }
    static constexpr std::size_t kMaxParticles = 2000;
    static constexpr float kFlashLifetime = 0.12f;

    enum class Kind { Burst, Stream, Flash, Cloud };
    Kind kind = Kind::Burst;
    Color startColor{1, 0.6f, 0.1f, 1};
    Color endColor{0.3f, 0.3f, 0.3f, 0};
    float lifetime = 1;
    float speed = 5;
    float startSize = 0.5f;
    float endSize = 1.5f;
    int burstCount = 40;
    float rate = 30;    // per second, streams and clouds
    float duration = 0; // seconds a stream or cloud emits; 0 means until stopped
    float spread = 1;   // 0: along forward only; 1: every direction
    float gravity = 0;
    bool playOnAwake = true;
    bool loop = false;
    bool unscaledTime = false;

    /// Starts (or restarts) emitting; a burst or flash emits at once.
    void play();
    /// Stops emitting; living particles play out.
    void stop();
    /// Stops emitting and removes every particle.
    void clear();
    [[nodiscard]] bool isPlaying() const { return state_.playing; }
    [[nodiscard]] bool isAlive() const { return state_.playing || !state_.particles.empty(); }
    [[nodiscard]] const std::vector<Particle>& particles() const { return state_.particles; }

    void describe(FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
    /// Advances the effect by `seconds` (onUpdate does this with the frame time).
    void simulate(double seconds);

private:
    void emit(int count);
    [[nodiscard]] float random01();
    [[nodiscard]] glm::vec3 randomInSphere();

    // What the effect is doing now. Cloning a system copies its settings, not its particles.
    struct State {
        std::vector<Particle> particles;
        bool playing = false;
        double elapsed = 0;   // since play(), or since the last repeat
        double emitCarry = 0; // the fraction of a particle owed to the next frame
        std::uint32_t rng = 0;
    };
    State state_;
};

} // namespace engine
