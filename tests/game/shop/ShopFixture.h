#pragma once
// The shop scene over the shipped content: the level scene's fixture (a fresh data folder, recording
// toast, ad and fatal-message services) with the saved game of a first start written as the level
// scene's launcher writes it (schema and seeding), and the
// shop's controller, screen and widgets at hand. Tests change the saved game through SQL before
// they open the shop, press the screen's buttons as a finger would, and read the file back over a
// connection of its own.

#include "LevelSceneFixture.h"

#include "Global/DataBaseSeeder.h"
#include "Structure/CoreLayer/DatabaseServices/SettingsUpdateService.h"
#include "Structure/CoreLayer/Models/GunModel.h"
#include "Structure/CoreLayer/Models/PlayerModel.h"
#include "Structure/TopLayer/Controllers/GuiControllers/Shopping/GuiMainController.h"
#include "Structure/TopLayer/Controllers/GuiControllers/Shopping/GuiModel.h"
#include "Structure/TopLayer/Controllers/ShoppingController.h"

#include <SQLiteCpp/Database.h>
#include <SQLiteCpp/Statement.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace shop_test {

using Structure::TopLayer::Controllers::ShoppingController;
using Structure::TopLayer::Controllers::GuiControllers::Shopping::GuiModel;
using ShopScreen = Structure::TopLayer::Controllers::GuiControllers::Shopping::GuiMainController;

class ShopFixture : public controller_test::LevelSceneFixture {
protected:
    using LevelSceneFixture::Tap;

    ShopFixture() {
        engine::Time::setTimeScale(0); // as the level scene leaves it when the shop button is pressed
        Structure::InfraStructureLayer::Database::SqliteDatabase::SqliteDataContext::createDataBase();
        DataBaseSeeder::Seed(engine_->resources());
    }
    ~ShopFixture() override { engine::Time::setTimeScale(1); }

    /// Opens the shop with this many coins and runs its first frame.
    void Open(int coins = 0) {
        SetCoins(coins);
        engine_->loadSceneNow("shopping");
        Frame();
    }
    void Frame() { engine_->frame(1.0 / 60.0); }

    ShoppingController& Shop() {
        auto* s = engine_->findObjectOfType<ShoppingController>();
        if (s == nullptr) throw std::runtime_error("the shop scene has no shop controller");
        return *s;
    }
    ShopScreen& Screen() {
        auto* s = engine_->findObjectOfType<ShopScreen>();
        if (s == nullptr) throw std::runtime_error("the shop scene has no shop screen");
        return *s;
    }
    GuiModel& Model() { return *Screen().guiModel; }

    /// A tap as a finger makes it: a hidden button does nothing.
    static void Tap(const engine::Ref<engine::Button>& button) {
        ASSERT_TRUE(button) << "the button is not set in the shop screen";
        button->press();
        button->release(true);
    }
    template <class W>
    static bool Visible(const engine::Ref<W>& widget) {
        return widget && widget->gameObject().activeInHierarchy();
    }
    static bool Visible(const engine::Ref<engine::GameObject>& object) {
        return object && object->activeInHierarchy();
    }

    /// The car on the stand (its PlayerModel id), or 0 when the stand is empty.
    int ShownCarId() {
        engine::GameObject* car = Shop().ShowedPlayer();
        auto* model = car ? car->getComponent<Structure::CoreLayer::Models::PlayerModel>() : nullptr;
        return model ? model->Id : 0;
    }
    /// The gun mounted on the shown car (its GunModel id), or 0.
    int ShownGunId() {
        engine::GameObject* gun = Shop().ShowedGun();
        auto* model = gun ? gun->getComponent<Structure::CoreLayer::Models::GunModel>() : nullptr;
        return model ? model->Id : 0;
    }

    [[nodiscard]] std::string DatabaseFile() const { return (data_.path() / "sqliteDatabase.db").string(); }
    /// The first column of the first row of a query, as text ("<no row>" when there is none).
    [[nodiscard]] std::string StoredValue(const std::string& sql) const {
        SQLite::Database db(DatabaseFile(), SQLite::OPEN_READONLY);
        SQLite::Statement query(db, sql);
        return query.executeStep() ? query.getColumn(0).getText("") : std::string("<no row>");
    }
    /// Every row of the five tables, for "nothing changed" checks.
    [[nodiscard]] std::vector<std::string> Dump() const {
        SQLite::Database db(DatabaseFile(), SQLite::OPEN_READONLY);
        std::vector<std::string> rows;
        for (const char* table : {"settings", "gameType", "gun", "player", "player_has_gun"}) {
            SQLite::Statement query(db, std::string("select * from ") + table + " order by 1, 2");
            while (query.executeStep()) {
                std::string row = table;
                for (int i = 0; i < query.getColumnCount(); ++i)
                    row += "|" + std::string(query.getColumn(i).getText(""));
                rows.push_back(row);
            }
        }
        return rows;
    }
    /// Writes over a connection of its own (before Open: the shop reads the game type once).
    void Exec(const std::string& sql) const {
        SQLite::Database db(DatabaseFile(), SQLite::OPEN_READWRITE);
        db.exec(sql);
    }
    [[nodiscard]] std::string LastToast() const {
        return toast_->messages.empty() ? std::string("<none>") : toast_->messages.back();
    }
};

} // namespace shop_test
