#pragma once
// The content files behind a resource path, named for messages: a person mends a file, not a
// resource path, so an error about missing or unusable content says which files were read.

#include <string>

namespace engine {
class GameObject;
class Resources;
} // namespace engine

namespace Structure::ContentFiles {

/// An object for messages: its path in quotes and the file it was read from ("'Car/Turret' (read
/// from <content>/LandGame/players/1.json)"); only the quoted path for an object made in code.
std::string Object(const engine::GameObject& object);

/// The file a text resource is read from ("<content>/shared/adsGameId.txt").
std::string TextFile(engine::Resources& resources, const std::string& path);

/// Why the path gives no template with the component (its registered type name): "none of its
/// files (<content>/a.json, <content>/a/b.json) has a GunModel component", or, when there is no
/// file, "there is no template file <content>/a.json nor any in the folder <content>/a/". Reads
/// the templates (a broken one throws its ContentError).
std::string NoComponent(engine::Resources& resources, const std::string& path, const std::string& component);

} // namespace Structure::ContentFiles
