// The shop: opening the scene on a seeded saved game, one step to the next or previous car (the
// showroom copy of the car and its gun onto the stand, the old ones taken away), and one purchase
// (the coins and the car's rows in one change of the database file, on a disk-backed folder).
#include "Global/DataBaseSeeder.h"
#include "Structure/CoreLayer/DatabaseServices/SettingsUpdateService.h"
#include "Structure/InfraStructureLayer/Database/RealmDatabase/PlayerRepositorySqlite.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/SqliteDataContext.h"
#include "Structure/ProcessState.h"
#include "Structure/TopLayer/Controllers/GuiControllers/Shopping/GuiMainController.h"
#include "Structure/TopLayer/Controllers/GuiControllers/Shopping/GuiModel.h"

#include "engine/Application.h"
#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Time.h"

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

using Structure::CoreLayer::DatabaseServices::SettingsUpdateService;
using Structure::InfraStructureLayer::Database::SqliteDatabase::SqliteDataContext;
using ShopScreen = Structure::TopLayer::Controllers::GuiControllers::Shopping::GuiMainController;

class ShopBench {
    Structure::ProcessState process_; // the bench's own, outliving its engine

public:
    ShopBench() {
        folder_ = std::filesystem::path("/var/tmp") / ("roadblitz-bench-shop-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        engine::Application::setPersistentDataPath(folder_);
        engine::log().set_level(spdlog::level::warn);
        SqliteDataContext::createDataBase();
        DataBaseSeeder::Seed(engine.resources());
        SettingsUpdateService::GetInstance().IncreaseCoins(1000000);
    }
    ~ShopBench() {
        SqliteDataContext::CloseConnection();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
    }
    void Open() {
        engine.loadSceneNow("shopping");
        engine.frame(1.0 / 60.0);
    }
    static void Tap(engine::Button& b) {
        b.press();
        b.release(true);
    }
    Structure::TopLayer::Controllers::GuiControllers::Shopping::GuiModel& Model() {
        return *engine.findObjectOfType<ShopScreen>()->guiModel;
    }

    engine::Engine engine{engine::Engine::Options{ROADBLITZ_CONTENT_DIR}};

private:
    std::filesystem::path folder_;
};

void BM_ShopOpen(benchmark::State& state) {
    ShopBench shop;
    for (auto _ : state)
        shop.Open();
    state.SetLabel("scene load and first frame");
}

// Right to the last car, then left to the first, and again: every iteration shows another car.
void BM_ShopStepCar(benchmark::State& state) {
    ShopBench shop;
    shop.Open();
    bool right = true;
    for (auto _ : state) {
        auto& m = shop.Model();
        if (right && !m.RightBtn->gameObject().activeInHierarchy()) right = false;
        if (!right && !m.LeftBtn->gameObject().activeInHierarchy()) right = true;
        ShopBench::Tap(right ? *m.RightBtn : *m.LeftBtn);
        shop.engine.frame(1.0 / 60.0); // the cars taken away go at the end of the frame
    }
}

// The purchase's write: the exact coin count and a car with its three gun rows and links.
void BM_ShopPurchaseWrite(benchmark::State& state) {
    ShopBench shop;
    Structure::InfraStructureLayer::Database::RealmDatabase::PlayerRepositorySqlite cars;
    auto car = cars.GetById(2);
    auto& settings = SettingsUpdateService::GetInstance();
    for (auto _ : state)
        settings.DecreaseCoinsTogetherWith(1, [&] { cars.Update(car); });
    state.SetLabel("one change of the file");
}

BENCHMARK(BM_ShopOpen)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ShopStepCar)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ShopPurchaseWrite)->Unit(benchmark::kMillisecond);

} // namespace
