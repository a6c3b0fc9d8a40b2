#pragma once
// A driven engine for tests: scenes from inline JSON or content, frames stepped with a fixed step,
// buttons pressed by name. No test sleeps.

#include "Structure/ProcessState.h"

#include "engine/Engine.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace testing_support {

/// A fresh empty folder under the system temp folder, removed when the object goes.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    [[nodiscard]] const std::filesystem::path& path() const { return path_; }
    /// Writes a file below the folder (creating folders), returns its path.
    std::filesystem::path write(const std::string& relative, const std::string& text) const;

private:
    std::filesystem::path path_;
};

class EngineFixture : public ::testing::Test {
protected:
    /// Content from the given folder (default: the test data folder).
    explicit EngineFixture(std::filesystem::path contentRoot = ROADBLITZ_TEST_DATA_DIR);
    ~EngineFixture() override;

    engine::Engine& engine() { return *engine_; }
    /// Runs n frames of `seconds` each.
    void frames(int n, double seconds = 1.0 / 60.0);
    /// Runs frames until `seconds` of real time have passed.
    void runFor(double seconds, double step = 1.0 / 60.0);
    /// Taps (press, release, click) the visible button on the object with this name.
    void tap(const std::string& objectName);

    /// A fresh run state per test, which the engine joins; it outlives the engine.
    Structure::ProcessState process_;
    std::unique_ptr<engine::Engine> engine_;
};

} // namespace testing_support
