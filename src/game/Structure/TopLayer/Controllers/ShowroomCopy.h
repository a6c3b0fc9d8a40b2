#pragma once
// What a car or a gun looks like, without what it does: a copy of a template that keeps the tree
// (names, tags, active flags, local transforms), its meshes and its authored models, and leaves out
// every other component. A car template carries its driving, its engine sounds, its body and
// triggers, its health bar, its exhaust and tyre spinners, and a gun template its firing; none of
// these may run on a showroom stand, so none of them is copied. The models stay (the shop reads the
// shown car's PlayerModel), and they have no behaviour.
//
// The copy is in no scene and runs no hooks; clone it into the scene like any template.

#include "engine/GameObject.h"

#include <memory>

namespace Structure::TopLayer::Controllers {

[[nodiscard]] std::unique_ptr<engine::GameObject> ShowroomCopy(const engine::GameObject& source);

} // namespace Structure::TopLayer::Controllers
