#pragma once
// The content loader: JSON templates and scenes into scene-object trees.
//
// One object:
//   { "name": "Car", "tag": "playerCar", "active": true,
//     "transform": { "position": [0, 1, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1] },
//     "components": [ { "type": "BoxCollider", "size": [2, 1, 4], "isTrigger": true } ],
//     "children": [ ... ] }
// Every key is optional. An unnamed template root is named after its file; rotation is in degrees
// (Transform::fromEuler); scale may be one number. Comments (// and /* */) are allowed.
//
// A child or scene root may instead be { "template": "LandGame/barriers/cone", "name": ...,
// "tag": ..., "active": ..., "transform": ..., "components": [...], "children": [...] }: a copy of
// that template with its own values. Transform keys given replace the template's one by one. The
// n-th component entry of a type sets fields of the copy's n-th component of that type (only the
// fields written); entries beyond those add components. Children are added to the copy's own.
// A scene file: { "objects": [ ... ] }.
//
// Reference fields hold paths of names, resolved once the whole file is built: inside a template
// from its root ("Turret/Barrel"; "" is the root itself), inside a scene from the scene's roots
// ("Canvas/LoadingBar"; the first name picks a root). null leaves the reference empty. Overrides on
// a copy are resolved in the file that writes them; the copy's own references point into the copy.
//
// Field values: numbers, true/false, texts, [x, y] / [x, y, z], colours as "#rrggbb", "#rrggbbaa"
// or [r, g, b(, a)] in 0..1, lists, enumerations by name or number, audio clips and templates by
// resource path, button bindings as [{ "target": path, "handler": name }].
//
// Any fault (malformed JSON, with line and column; an unknown key, component type or field; a
// value of the wrong kind; a missing template or clip; a path that leads nowhere or to an object
// without the referenced component) throws ContentError naming the file, the object path and the
// field.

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
std::unique_ptr<GameObject> loadTemplateText(const std::string& json, const std::string& origin,
                                             Resources& resources);
/// Builds the root objects of a scene file, references resolved, no hooks run; throws ContentError.
std::vector<std::unique_ptr<GameObject>> loadSceneFile(const std::filesystem::path& file,
                                                       Resources& resources);
std::vector<std::unique_ptr<GameObject>> loadSceneText(const std::string& json, const std::string& origin,
                                                       Resources& resources);

/// Deep copy of a tree, outside any scene: names, tags, active flags, local transforms and
/// components (through their registered copy constructors); references into the source tree are
/// pointed at the copy, others are kept. Throws std::logic_error for an unregistered component.
std::unique_ptr<GameObject> cloneTree(const GameObject& source);

} // namespace engine
