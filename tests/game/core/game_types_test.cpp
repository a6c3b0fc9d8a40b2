// The game's component types come from one list (Structure/GameTypes.cpp): every type the content
// names is on the engine's list or the game's, and the car gifts on the list are exactly the kinds
// each car's gift folder holds and the driving screen has an icon for.

#include "Structure/CoreLayer/Interfaces/Objects/ICarGift.h"
#include "Structure/GameTypes.h"
#include "Structure/Globals.h"

#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/Resources.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using Structure::CoreLayer::Interfaces::Objects::ICarGift;

/// The engine's and the game's lists read into a registry of their own (the process registry also
/// holds the tests' stand-ins).
struct Lists {
    engine::ComponentRegistry types;
    Lists() {
        engine::registerEngineTypes(types);
        Structure::registerGameTypes(types);
    }
    /// The names on the lists whose component is a car gift.
    [[nodiscard]] std::set<std::string> giftKinds() const {
        std::set<std::string> kinds;
        for (const std::string& name : types.names()) {
            const std::unique_ptr<engine::Component> made = types.find(name)->create();
            if (dynamic_cast<ICarGift*>(made.get()) != nullptr) kinds.insert(name);
        }
        return kinds;
    }
};

/// Every "type" in the "components" of a content file, with where it was met.
void collectTypes(const nlohmann::json& j, const std::string& where,
                  std::map<std::string, std::string>& out) {
    if (j.is_object()) {
        if (auto c = j.find("components"); c != j.end() && c->is_array())
            for (const nlohmann::json& component : *c)
                if (auto t = component.find("type"); t != component.end() && t->is_string())
                    out.try_emplace(t->get<std::string>(), where);
        for (const auto& [key, value] : j.items())
            collectTypes(value, where, out);
    } else if (j.is_array()) {
        for (const nlohmann::json& value : j)
            collectTypes(value, where, out);
    }
}

TEST(GameTypes, EveryTypeTheContentNamesIsOnTheLists) {
    std::map<std::string, std::string> named; // type -> first file naming it
    for (const auto& entry : fs::recursive_directory_iterator(ROADBLITZ_CONTENT_DIR)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        collectTypes(nlohmann::json::parse(text.str(), nullptr, true, true),
                     fs::relative(entry.path(), ROADBLITZ_CONTENT_DIR).string(), named);
    }
    ASSERT_GT(named.size(), 20u) << "the content was found";
    const Lists lists;
    for (const auto& [type, file] : named)
        EXPECT_NE(lists.types.find(type), nullptr) << "'" << type << "' in " << file << " is on no list";

    // Asking again for the game's types (another start-up path) changes nothing.
    const std::size_t before = engine::ComponentRegistry::instance().names().size();
    Structure::registerGameTypes();
    EXPECT_EQ(engine::ComponentRegistry::instance().names().size(), before);
    for (const std::string& name : lists.types.names())
        EXPECT_NE(engine::ComponentRegistry::instance().find(name), nullptr) << name << " is not registered";
}

TEST(GameTypes, TheCarGiftsOnTheListAreTheKindsOfEveryCarAndOfTheDrivingScreensIcons) {
    const std::set<std::string> kinds = Lists().giftKinds();
    ASSERT_FALSE(kinds.empty());

    engine::Engine engine({ROADBLITZ_CONTENT_DIR});
    const engine::GameObject* gui =
        engine.resources().load(Structure::Globals::LandGameControllersUrl() + "InGameGui");
    ASSERT_NE(gui, nullptr);
    const engine::GameObject* icons = gui->find("ActiveGift/Icons");
    ASSERT_NE(icons, nullptr);
    std::set<std::string> iconKinds;
    for (const engine::GameObject* icon : icons->children())
        iconKinds.insert(icon->name());
    EXPECT_EQ(iconKinds, kinds) << "one icon for each kind of gift, and none for another";

    int cars = 0;
    for (const auto& entry :
         fs::directory_iterator(fs::path(ROADBLITZ_CONTENT_DIR) / Structure::Globals::LandgamePlayersUrl())) {
        if (!entry.is_directory()) continue;
        ++cars;
        const std::string folder =
            Structure::Globals::LandgamePlayersUrl() + entry.path().filename().string() + "/gifts";
        SCOPED_TRACE(folder);
        std::set<std::string> carKinds;
        for (ICarGift* gift : engine.resources().loadAll<ICarGift>(folder))
            carKinds.insert(dynamic_cast<engine::Component&>(*gift).typeName());
        EXPECT_EQ(carKinds, kinds) << "each car has one gift of every kind";
    }
    EXPECT_GE(cars, 3);
}

} // namespace
