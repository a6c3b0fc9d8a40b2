#pragma once
// The content loader: JSON templates and scenes into scene-object trees.
//
// One object:
//   { "name": "Car", "tag": "playerCar", "active": true,
//     "transform": { "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1] },
//     "components": [ { "type": "BoxCollider", "size": [2, 1, 4], "isTrigger": true } ],
//     "children": [ ... ] }
// A child or scene root may instead be { "template": "LandGame/barriers/cone", "name": ...,
// "transform": ... }: a copy of that template with its own name and transform.
// A scene file: { "objects": [ ... ] }.
// Reference fields hold paths of names: inside a template from its root ("Turret/Barrel"; "" is the
// root itself), inside a scene from the scene's roots ("Canvas/LoadingBar").

#include "engine/GameObject.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Resources;

/// Builds a template tree from a file; throws ContentError.
std::unique_ptr<GameObject> loadTemplateFile(const std::filesystem::path& file, Resources& resources);
/// Builds a template tree from JSON text (tests); `origin` names it in errors.
std::unique_ptr<GameObject> loadTemplateText(const std::string& json, const std::string& origin, Resources& resources);
/// Builds the root objects of a scene file, references resolved, no hooks run; throws ContentError.
std::vector<std::unique_ptr<GameObject>> loadSceneFile(const std::filesystem::path& file, Resources& resources);
std::vector<std::unique_ptr<GameObject>> loadSceneText(const std::string& json, const std::string& origin,
                                                       Resources& resources);

/// Deep copy of a tree: components cloned through the registry, references inside it remapped.
std::unique_ptr<GameObject> cloneTree(const GameObject& source);

} // namespace engine
