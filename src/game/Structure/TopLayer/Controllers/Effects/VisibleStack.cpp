/*
 * Walks the item names in order and gives each shown child's widget the next vertical offset,
 * leaving its horizontal one alone.
 */
#include "Structure/TopLayer/Controllers/Effects/VisibleStack.h"

#include "engine/Fields.h"
#include "engine/Registry.h"
#include "engine/Widgets.h"

namespace Structure::TopLayer::Controllers::Effects {

void registerVisibleStack(engine::ComponentRegistry& types) {
    types.add<VisibleStack>("VisibleStack");
}

void VisibleStack::describe(engine::FieldVisitor& v) {
    v.field("items", items);
    v.field("top", top);
    v.field("spacing", spacing);
}

void VisibleStack::Arrange() {
    float y = top;
    for (const std::string& name : items) {
        engine::Transform* child = transform().find(name);
        // A name without a child is skipped like a hidden one, and neither takes up space.
        if (child == nullptr || !child->gameObject().activeSelf()) continue;
        auto* w = child->gameObject().getComponent<engine::Widget>();
        if (w == nullptr) continue;
        w->offset.y = y;
        // With top 0, spacing 40 and a first item 100 high, the second lands at 140.
        y += w->size.y + spacing;
    }
}

} // namespace Structure::TopLayer::Controllers::Effects
