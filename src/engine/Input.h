#pragma once
// Input events as the platform queues them for the next frame (Engine::queueInput).

#include <glm/vec2.hpp>

#include <string>

namespace engine {

enum class InputKind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp };

struct InputEvent {
    InputKind kind;
    glm::vec2 position{0};
    std::string key; // for key events: the key's name
    /// Which pointer (finger) a pointer event belongs to: several can hold buttons at once.
    int pointer = 0;
};

} // namespace engine
