#pragma once
// One queued spawn request of the main generator.

#include "Structure/CoreLayer/Interfaces/Helpers/IDestroyable.h"

#include "engine/Callback.h"
#include "engine/Ref.h"

namespace Structure::CoreLayer::Generators {

struct DestroyableData {
    /// The template to clone: a loaded template in the resource cache, not a live object.
    engine::Ref<Interfaces::Helpers::IDestroyable> Destroyable;
    /// Called with the clone once it exists; may be empty.
    engine::Callback<Interfaces::Helpers::IDestroyable*> AfterInstantiatingAction;
};

} // namespace Structure::CoreLayer::Generators
