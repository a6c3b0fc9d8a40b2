// A component's short ways to the subsystems of its engine (declared beside Component::engine()).
#include "engine/Engine.h"

namespace engine {

Physics& Component::physics() const {
    return engine().physics();
}
AudioSystem& Component::audio() const {
    return engine().audio();
}
UiSystem& Component::ui() const {
    return engine().ui();
}
Services& Component::services() const {
    return engine().services();
}
Resources& Component::resources() const {
    return engine().resources();
}
Clock& Component::clock() const {
    return engine().clock();
}

} // namespace engine
