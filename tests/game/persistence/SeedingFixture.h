#pragma once
// A data folder, a copy of the authored persistence content that a test may change, and an engine
// over that copy. Restart() is a new process: fresh engine and resource cache, connection and
// services dropped.

#include "DatabaseFixture.h"

#include "Global/DataBaseSeeder.h"

#include "engine/Engine.h"

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

namespace persistence_test {

using namespace game_support;

class SeedingFixture : public DatabaseFixture {
protected:
    SeedingFixture() {
        // Only the models are copied: the templates also carry gameplay components whose own
        // resources (clips, meshes) have no place in a persistence test.
        const std::filesystem::path source = ROADBLITZ_CONTENT_DIR;
        const auto copyModels = [&](const std::filesystem::path& file) {
            std::ifstream in(file);
            const auto json = nlohmann::json::parse(in);
            nlohmann::json models = nlohmann::json::array();
            for (const auto& component : json.at("components"))
                if (const std::string type = component.at("type");
                    type == "SettingsModel" || type == "GameTypeModel" || type == "PlayerModel" ||
                    type == "GunModel")
                    models.push_back(component);
            nlohmann::json copy = {{"name", json.value("name", file.stem().string())},
                                   {"components", models}};
            content_.write(std::filesystem::relative(file, source).string(), copy.dump(2));
        };
        copyModels(source / "shared/Settings.json");
        copyModels(source / "LandGame/Controllers/LandGameType.json");
        std::ifstream count(source / "LandGame/players/count.txt");
        content_.write("LandGame/players/count.txt", std::string(std::istreambuf_iterator<char>(count), {}));
        for (const char* car : {"1", "2", "3"}) {
            copyModels(source / "LandGame/players" / (std::string(car) + ".json"));
            for (const auto& gun :
                 std::filesystem::directory_iterator(source / "LandGame/players" / car / "guns"))
                if (gun.path().extension() == ".json") copyModels(gun.path());
        }
        Restart();
    }
    ~SeedingFixture() override { engine_.reset(); }

    void Restart() {
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>(engine::Engine::Options{content_.path()});
        PointAt(data_.path());
    }

    void Seed() {
        SqliteDataContext::createDataBase();
        DataBaseSeeder::Seed(engine_->resources());
    }

    [[nodiscard]] nlohmann::json ReadContent(const std::string& relative) const {
        std::ifstream in(content_.path() / relative);
        return nlohmann::json::parse(in);
    }
    void WriteContent(const std::string& relative, const nlohmann::json& value) const {
        content_.write(relative, value.dump(2));
    }
    /// Changes one field of the first component of a content file.
    void SetField(const std::string& relative, const std::string& field, const nlohmann::json& value) const {
        auto json = ReadContent(relative);
        json["components"][0][field] = value;
        WriteContent(relative, json);
    }

    testing_support::TempDir content_;
    std::unique_ptr<engine::Engine> engine_;
};

} // namespace persistence_test
