#pragma once
// Component types known to content, registered by explicit lists: the engine's own types
// (EngineTypes.cpp, in the registry from its first use) and the game's list, which whoever starts
// the game runs before any content loads. An entry names the type and its handlers:
//
//     types.add<PlayerCar>("PlayerCar", {{"StartBtnClicked", &PlayerCar::StartBtnClicked}});
//
// The name is what content writes in "type"; the handlers are what buttons can be bound to.
// A list runs once per process however often it is asked for (addList), so every start-up path
// may ask. Nothing registers by being linked: a type no list names is unknown to content.

#include "engine/Fields.h"
#include "engine/GameObject.h"

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;
    std::function<std::unique_ptr<Component>(const Component&)> clone;
    std::map<std::string, std::function<void(Component&)>, std::less<>> handlers;
};

class ComponentRegistry {
public:
    static ComponentRegistry& instance();

    template <class T>
    using Handler = void (T::*)();

    /// Registers `T` under `name` with the handlers buttons can be bound to; throws
    /// std::logic_error when the type or the name is registered already.
    template <class T>
    ComponentType& add(std::string name,
                       std::initializer_list<std::pair<const char*, Handler<T>>> handlers = {}) {
        ComponentType t;
        t.name = std::move(name);
        for (const auto& [handlerName, method] : handlers) {
            Handler<T> m = method;
            t.handlers[handlerName] = [m](Component& c) { (static_cast<T&>(c).*m)(); };
        }
        t.create = []() -> std::unique_ptr<Component> {
            auto made = std::make_unique<T>();
            made->declareFrameHooks(frameHooksOf<T>());
            made->declareTriggerHooks(triggerHooksOf<T>());
            return made;
        };
        // A clone is a new component with the fields describe() lists: whatever the original
        // built at run time stays behind without a copy constructor saying so.
        t.clone = [](const Component& c) -> std::unique_ptr<Component> {
            auto copy = std::make_unique<T>();
            copy->declareFrameHooks(frameHooksOf<T>());
            copy->declareTriggerHooks(triggerHooksOf<T>());
            copy->setEnabled(c.enabled());
            static FieldPlan plan; // the clones run on the frame thread
            copyDescribedFields(c, *copy, sizeof(T), plan);
            return copy;
        };
        return add(std::type_index(typeid(T)), std::move(t));
    }

    [[nodiscard]] const ComponentType* find(std::string_view name) const;
    [[nodiscard]] const ComponentType* find(const std::type_info& type) const;
    [[nodiscard]] const ComponentType* typeOf(const Component& c) const { return find(typeid(c)); }
    [[nodiscard]] std::vector<std::string> names() const;

    /// A registration list: a function adding a set of types.
    using List = void (*)(ComponentRegistry&);
    /// Runs `list` unless it ran already in this process (a second start-up path asking again is
    /// no error).
    void addList(List list);

private:
    ComponentType& add(std::type_index type, ComponentType t);
    std::vector<List> lists_;
    std::map<std::string, ComponentType*, std::less<>> byName_;
    std::map<std::type_index, std::unique_ptr<ComponentType>> byType_;
};

/// The engine's component types (audio, physics, rendering, widgets), in EngineTypes.cpp; the
/// registry adds them itself.
void registerEngineTypes(ComponentRegistry& types);

/// Registers a type when the program starts, for types defined in a test's or a tool's own
/// source file (a file the executable always links). The engine and the game use their lists.
template <class T>
struct ComponentRegistration {
    explicit ComponentRegistration(
        std::string name,
        std::initializer_list<std::pair<const char*, ComponentRegistry::Handler<T>>> handlers = {}) {
        ComponentRegistry::instance().add<T>(std::move(name), handlers);
    }
};

/// Clones a component through its registered type; throws when the type is not registered.
std::unique_ptr<Component> cloneComponent(const Component& c);

} // namespace engine
