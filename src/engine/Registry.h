#pragma once
// Component types known to content. Each type registers once, in its own source file:
//
//     static const engine::ComponentRegistration<PlayerCar> kReg{
//         "PlayerCar", {{"StartBtnClicked", &PlayerCar::StartBtnClicked}}};
//
// The name is what content writes in "type"; the handlers are what buttons can be bound to.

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
    ComponentType& add(std::string name) {
        ComponentType t;
        t.name = std::move(name);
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

private:
    ComponentType& add(std::type_index type, ComponentType t);
    std::map<std::string, ComponentType*, std::less<>> byName_;
    std::map<std::type_index, std::unique_ptr<ComponentType>> byType_;
};

template <class T>
struct ComponentRegistration {
    using Handler = void (T::*)();
    explicit ComponentRegistration(std::string name,
                                   std::initializer_list<std::pair<const char*, Handler>> handlers = {}) {
        ComponentType& t = ComponentRegistry::instance().add<T>(std::move(name));
        for (const auto& [handlerName, method] : handlers) {
            Handler m = method;
            t.handlers[handlerName] = [m](Component& c) { (static_cast<T&>(c).*m)(); };
        }
    }
};

/// Clones a component through its registered type; throws when the type is not registered.
std::unique_ptr<Component> cloneComponent(const Component& c);

} // namespace engine
