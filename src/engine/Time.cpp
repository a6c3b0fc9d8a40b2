// The static Time API. The clocks put behind it (TimeSource) are the one process-wide reading of
// an engine's world; everything else reaches its engine through its object.
#include "engine/Time.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace engine {

namespace {

std::vector<const TimeSource*>& sources() {
    static std::vector<const TimeSource*> s; // newest last
    return s;
}

} // namespace

TimeSource::TimeSource(Clock& clock) : clock_(&clock) {
    sources().push_back(this);
}

TimeSource::~TimeSource() {
    auto& s = sources();
    const auto it = std::find(s.rbegin(), s.rend(), this);
    if (it != s.rend()) s.erase(std::next(it).base());
}

Clock& Time::current() {
    const auto& s = sources();
    if (s.empty()) throw std::logic_error("no engine is running");
    return *s.back()->clock_;
}

double Time::deltaTime() {
    const Clock& c = current();
    return c.inFixedStep ? Clock::kFixedStep : c.frameTime;
}
double Time::unscaledDeltaTime() {
    return current().unscaledFrameTime;
}
double Time::time() {
    return current().gameTime;
}
double Time::unscaledTime() {
    return current().unscaledTime;
}
double Time::realtimeSinceStartup() {
    return current().realTime;
}
double Time::timeScale() {
    return current().timeScale;
}
void Time::setTimeScale(double scale) {
    current().timeScale = std::max(0.0, scale);
}
long long Time::frameCount() {
    return current().frameCount;
}

} // namespace engine
