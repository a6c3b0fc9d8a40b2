/*
 * Gives tests a scratch folder on disk and an engine they step by hand. The fixture builds its
 * engine over a content root, and time moves through explicit frame() calls. Taps drive a button
 * directly and run no frame themselves.
 */
#include "EngineFixture.h"

#include "engine/Widgets.h"

#include <atomic>
#include <fstream>
#include <random>
#include <stdexcept>

namespace testing_support {

TempDir::TempDir() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    // The random number separates concurrent test processes; the atomic counter separates folders
    // made within one process.
    path_ = std::filesystem::temp_directory_path() /
            ("roadblitz-test-" + std::to_string(rd()) + "-" + std::to_string(counter++));
    std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed delete from throwing out of the destructor, which
    // would terminate the test run.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path TempDir::write(const std::string& relative, const std::string& text) const {
    const auto file = path_ / relative;
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of this statement, so the text is flushed before the
    // path is returned.
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

EngineFixture::EngineFixture(std::filesystem::path contentRoot)
    : engine_(std::make_unique<engine::Engine>(engine::Engine::Options{std::move(contentRoot)})) {}

EngineFixture::~EngineFixture() {
    // Members of derived fixtures are already destroyed when the engine goes.
    engine_.reset();
}

void EngineFixture::frames(int n, double seconds) {
    for (int i = 0; i < n; ++i)
        engine_->frame(seconds);
}

void EngineFixture::runFor(double seconds, double step) {
    // The 1e-9 slack absorbs rounding in the summed steps, which could otherwise cost an extra
    // frame. If each frame adds its full step, 1.0 s at 0.3 runs four frames and overshoots to
    // 1.2. The loop ends only once realTime advances far enough.
    const double end = engine_->clock().realTime + seconds - 1e-9;
    while (engine_->clock().realTime < end)
        engine_->frame(step);
}

void EngineFixture::tap(const std::string& objectName) {
    engine::GameObject* o = engine_->find(objectName);
    // A thrown exception makes gtest fail the test with the object's name instead of dereferencing
    // null.
    if (o == nullptr) throw std::runtime_error("no active object named '" + objectName + "'");
    auto* b = o->getComponent<engine::Button>();
    if (b == nullptr) throw std::runtime_error("'" + objectName + "' has no button");
    b->press();
    b->release(true);
}

} // namespace testing_support
