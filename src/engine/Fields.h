#pragma once
// Editor-set fields of components.
//
// A component lists its fields once, in describe():
//
//     void describe(engine::FieldVisitor& v) override {
//         v.field("Speed", Speed);          // numbers, flags, texts, vectors, colours
//         v.field("Target", Target);        // Ref<GameObject> or Ref<AnyComponentOrContract>
//         v.field("Clip", Clip);            // Asset<AudioClip>: a resource path
//     }
//
// The same list serves the content loader (read from JSON, unknown fields are errors), the
// cloner (a clone is a new component with exactly these fields copied, references into a template
// then pointed at the clone) and tools. What a component builds at run time is not listed, so a
// clone never carries it.

#include "engine/GameObject.h"
#include "engine/Ref.h"

#include <glm/glm.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class GameObject;
class Component;
struct AudioClip;

/// An RGBA colour, 0..1 per channel; written in content as "#rrggbb", "#rrggbbaa" or [r, g, b, a].
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    friend bool operator==(const Color&, const Color&) = default;
};

/// A resource loaded by path (an audio clip); the path is kept for messages and saving.
template <class T>
struct Asset {
    std::string path;
    std::shared_ptr<T> value;
    [[nodiscard]] T* get() const { return value.get(); }
    explicit operator bool() const { return value != nullptr; }
};

/// A type-erased reference field: how to point it at an object of the tree.
struct RefSlot {
    virtual ~RefSlot() = default;
    /// Points the field at the object, or at its first component of the field's type.
    /// Returns false when the object has no such component.
    virtual bool assign(GameObject* target) = 0;
    virtual void remap(const RemapTable& table) = 0;
    virtual void clear() = 0;
    /// The field itself, so the same field of another component of the type can copy it.
    [[nodiscard]] virtual const void* address() const = 0;
    /// Copies the same field of another component of the same type (its address()).
    virtual void copyFrom(const void* field) = 0;
};

/// A button event binding set in content: call handler `handler` of the first component on the
/// object at `target` (a path in the same template or scene) that registered a handler so named.
struct HandlerBinding {
    std::string target;
    std::string handler;
};

namespace detail {
template <class T>
bool assignRef(Ref<T>& r, GameObject* target) {
    if (target == nullptr) {
        r.reset();
        return true;
    }
    if constexpr (std::is_same_v<T, GameObject>) {
        r.reset(target);
        return true;
    } else {
        T* c = target->getComponent<T>();
        r.reset(c);
        return c != nullptr;
    }
}
} // namespace detail

/// The ranges a component relies on, checked when content is read. A value out of its range
/// (a speed below zero, an empty list the component takes elements of) fails the load with a
/// ContentError naming the file, the object and the field, like any other fault of the text.
class ContentCheck {
public:
    virtual ~ContentCheck() = default;
    /// Unless `ok`, refuses the content: `field` names the value, `problem` says what it must be.
    virtual void require(bool ok, const char* field, const std::string& problem) = 0;
};

/// Copies a whole field of one component into the same field of another of its type.
using FieldCopy = void (*)(void* to, const void* from);

/// How the fields of one component type are copied, learned from its first clone: where each
/// field lies in the object and how it is copied, or that describe() lists a field kept outside
/// the object, so every clone walks describe().
struct FieldPlan {
    struct Step {
        std::size_t offset;
        FieldCopy copy;
    };
    bool learned = false;
    bool walk = false;
    std::vector<Step> steps;
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;

    virtual void field(const char* name, bool& v) = 0;
    virtual void field(const char* name, int& v) = 0;
    virtual void field(const char* name, float& v) = 0;
    virtual void field(const char* name, double& v) = 0;
    virtual void field(const char* name, std::string& v) = 0;
    virtual void field(const char* name, glm::vec2& v) = 0;
    virtual void field(const char* name, glm::vec3& v) = 0;
    virtual void field(const char* name, Color& v) = 0;
    virtual void field(const char* name, std::vector<int>& v) = 0;
    virtual void field(const char* name, std::vector<float>& v) = 0;
    virtual void field(const char* name, std::vector<std::string>& v) = 0;
    virtual void field(const char* name, std::vector<HandlerBinding>& v) = 0;
    virtual void field(const char* name, Asset<AudioClip>& v) = 0;
    virtual void refField(const char* name, RefSlot& slot) = 0;
    /// A list of references: `resize` sets the length, `at` gives element i's slot.
    virtual void refListField(const char* name, std::size_t count,
                              const std::function<RefSlot&(std::size_t)>& at,
                              const std::function<void(std::size_t)>& resize) = 0;

    /// An enumeration stored as its integer value or one of its names.
    template <class E>
    void enumField(const char* name, E& v, const std::vector<std::string>& names) {
        if (copyWhole(&v, sizeof(E), &copyAs<E>)) return;
        int i = static_cast<int>(v);
        enumValue(name, i, names);
        v = static_cast<E>(i);
    }

    template <class T>
    void field(const char* name, Ref<T>& ref) {
        if (copyWhole(&ref, sizeof(ref), &copyAs<Ref<T>>)) return;
        struct Slot final : RefSlot {
            Ref<T>& r;
            explicit Slot(Ref<T>& x) : r(x) {}
            bool assign(GameObject* target) override { return detail::assignRef(r, target); }
            void remap(const RemapTable& table) override { r.remap(table); }
            void clear() override { r.reset(); }
            [[nodiscard]] const void* address() const override { return &r; }
            void copyFrom(const void* field) override { r = *static_cast<const Ref<T>*>(field); }
        } slot(ref);
        refField(name, slot);
    }

    template <class T>
    void field(const char* name, std::vector<Ref<T>>& refs) {
        if (copyWhole(&refs, sizeof(refs), &copyAs<std::vector<Ref<T>>>)) return;
        struct Slot final : RefSlot {
            Ref<T>* r = nullptr;
            bool assign(GameObject* target) override { return detail::assignRef(*r, target); }
            void remap(const RemapTable& table) override { r->remap(table); }
            void clear() override { r->reset(); }
            [[nodiscard]] const void* address() const override { return r; }
            void copyFrom(const void* field) override { *r = *static_cast<const Ref<T>*>(field); }
        };
        Slot slot;
        refListField(
            name, refs.size(),
            [&](std::size_t i) -> RefSlot& {
                slot.r = &refs[i];
                return slot;
            },
            [&](std::size_t n) { refs.resize(n); });
    }

protected:
    virtual void enumValue(const char* name, int& v, const std::vector<std::string>& names) = 0;

    template <class T>
    static void copyAs(void* to, const void* from) {
        *static_cast<T*>(to) = *static_cast<const T*>(from);
    }
    /// The cloner takes an enumeration or a reference field whole here (and returns true) instead
    /// of through the parts the other visitors see: its integer value, its slot, its elements.
    virtual bool copyWhole(const void* /*field*/, std::size_t /*size*/, FieldCopy /*copy*/) { return false; }
};

/// Copies every field `source` lists in describe() into `target`, a new component of the same
/// type whose objects are `size` bytes (sizeof the most derived class). `plan` is the type's
/// (one per type, kept by its registration): the first copy walks the source's describe() and
/// learns where each field lies, so later copies copy the fields without walking. describe()
/// therefore lists the same fields for every object of a type. A describe() that lists a field
/// kept outside the object (a member of a part held by pointer, a temporary) is copied by a walk
/// of both objects every time, which throws std::logic_error when the two list different fields.
void copyDescribedFields(const Component& source, Component& target, std::size_t size, FieldPlan& plan);

} // namespace engine
