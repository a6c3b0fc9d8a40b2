// The static Time API: the clock of the engine that is running a frame (or was made last).
#include "engine/Time.h"

#include "engine/Engine.h"

#include <algorithm>

namespace engine {

double Time::deltaTime() {
    const Clock& c = Engine::current().clock();
    return c.inFixedStep ? Clock::kFixedStep : c.frameTime;
}
double Time::unscaledDeltaTime() {
    return Engine::current().clock().unscaledFrameTime;
}
double Time::time() {
    return Engine::current().clock().gameTime;
}
double Time::unscaledTime() {
    return Engine::current().clock().unscaledTime;
}
double Time::realtimeSinceStartup() {
    return Engine::current().clock().realTime;
}
double Time::timeScale() {
    return Engine::current().clock().timeScale;
}
void Time::setTimeScale(double scale) {
    Engine::current().clock().timeScale = std::max(0.0, scale);
}
long long Time::frameCount() {
    return Engine::current().clock().frameCount;
}

} // namespace engine
