/*
 * Keeps the process-wide table of component types, reachable by C++ type and by name. byType_ owns
 * the entries and byName_ holds plain pointers into them, so an entry goes into both and keeps its
 * address. Lists run through addList, which hands them the registry to add to; cloneComponent goes
 * the other way, from a live component to its entry and that entry's clone function.
 */
#include "engine/Registry.h"

#include <algorithm>
#include <stdexcept>

namespace engine {

ComponentRegistry& ComponentRegistry::instance() {
    // The engine's own types are there before anything can look a type up.
    static ComponentRegistry registry = [] {
        // Filled as a local while the static is still being initialised, so a list must use the
        // registry it is handed: calling instance() from here would re-enter that initialisation.
        ComponentRegistry made;
        made.addList(&registerEngineTypes);
        return made;
    }();
    return registry;
}

ComponentType& ComponentRegistry::add(std::type_index type, ComponentType t) {
    // Both checks come first, so a refused entry leaves nothing behind.
    if (byType_.contains(type)) throw std::logic_error("component type registered twice: " + t.name);
    if (byName_.contains(t.name)) throw std::logic_error("component type name registered twice: " + t.name);
    auto it = byType_.emplace(type, nullptr).first;
    it->second = std::make_unique<ComponentType>(std::move(t));
    // The name is read back from the stored entry because t has been moved from.
    byName_[it->second->name] = it->second.get();
    return *it->second;
}

void ComponentRegistry::addList(List list) {
    if (std::find(lists_.begin(), lists_.end(), list) != lists_.end()) return;
    // Recorded before it runs, so a list that asks for itself again returns at once instead of
    // recursing.
    lists_.push_back(list);
    list(*this);
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

const ComponentType* ComponentRegistry::find(const std::type_info& type) const {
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
    // The lookup goes by the dynamic type, so a class derived from a registered one needs its own
    // entry.
    const ComponentType* t = ComponentRegistry::instance().typeOf(c);
    if (t == nullptr)
        throw std::logic_error(std::string("cannot clone an unregistered component type: ") +
                               typeid(c).name());
    return t->clone(c);
}

} // namespace engine
