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
#include <memory>

namespace persistence_test {

class SeedingFixture : public DatabaseFixture {
protected:
    SeedingFixture() {
        const std::filesystem::path source = ROADBLITZ_CONTENT_DIR;
        const auto copy = [&](const std::string& relative) {
            std::filesystem::create_directories((content_.path() / relative).parent_path());
            std::filesystem::copy(source / relative, content_.path() / relative,
                                  std::filesystem::copy_options::recursive);
        };
        copy("shared/Settings.json");
        copy("LandGame/Controllers/LandGameType.json");
        copy("LandGame/players/count.txt");
        for (const char* car : {"1", "2", "3"}) {
            copy(std::string("LandGame/players/") + car + ".json");
            copy(std::string("LandGame/players/") + car + "/guns");
        }
        Restart();
    }
    ~SeedingFixture() override { engine_.reset(); }

    void Restart() {
        engine_.reset();
        engine_ = std::make_unique<engine::Engine>(engine::Engine::Options{content_.path()});
        PointAt(data_.path());
    }

    static void Seed() {
        SqliteDataContext::createDataBase();
        DataBaseSeeder::Seed();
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
