/*
 * Keeps the process-wide table of component types, filled by static registrations, looked up by
 * content name or by C++ type, and used to clone a component held only by its base class.
 */
#include "engine/Registry.h"

#include <stdexcept>

namespace engine {

ComponentRegistry& ComponentRegistry::instance() {
    // Built on the first call, so registrations in different source files can run in whatever
    // order static initialization gives them.
    static ComponentRegistry registry;
    return registry;
}

ComponentType& ComponentRegistry::add(std::type_index type, ComponentType t) {
    auto [it, inserted] = byType_.try_emplace(type, nullptr);
    if (!inserted) throw std::logic_error("component type registered twice: " + t.name);
    if (byName_.contains(t.name)) throw std::logic_error("component type name registered twice: " + t.name);
    // The type map owns the object; the name index and the returned reference, through which
    // handlers are added later, point at it.
    it->second = std::make_unique<ComponentType>(std::move(t));
    byName_[it->second->name] = it->second.get();
    return *it->second;
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::find(const std::type_info& type) const {
    // Matches the exact type only: a class derived from a registered one is not found.
    auto it = byType_.find(std::type_index(type));
    return it == byType_.end() ? nullptr : it->second.get();
}

std::vector<std::string> ComponentRegistry::names() const {
    std::vector<std::string> out;
    out.reserve(byName_.size());
    for (const auto& [name, t] : byName_)
        out.push_back(name);
    return out;
}

std::unique_ptr<Component> cloneComponent(const Component& c) {
    const ComponentType* t = ComponentRegistry::instance().typeOf(c);
    if (t == nullptr)
        throw std::logic_error(std::string("cannot clone an unregistered component type: ") +
                               typeid(c).name());
    return t->clone(c);
}

} // namespace engine
