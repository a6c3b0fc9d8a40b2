// A process killed in the middle of saving loses nothing it was told was saved, and leaves a sound
// database with every gun link; a purchase killed part-way keeps the coins and what they bought
// together.
//
// A child process rewrites cars in a loop (each update deletes the car's links and inserts them
// again, and counts itself in the settings row in the same transaction) and reports every finished
// update through a pipe; the parent kills it with SIGKILL a random number of updates and a random
// moment later, many times over, then opens the database as the next start of the game would and
// checks it: integrity, every link, the car row and its links from one update, and every reported
// update kept (the one in flight may or may not have landed). Both journal modes are tried: the
// write-ahead log the game runs with, and the rollback journal of files written before it.
#include "DatabaseFixture.h"

#include "Structure/CoreLayer/DatabaseServices/SettingsUpdateService.h"
#include "Structure/InfraStructureLayer/Database/RealmDatabase/PlayerRepositorySqlite.h"
#include "Structure/InfraStructureLayer/Database/SqliteDatabase/GameTypeRepositorySqlite.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <random>

namespace {

using namespace game_support;
using namespace Structure::CoreLayer::Entities;
using Structure::InfraStructureLayer::Database::RealmDatabase::PlayerRepositorySqlite;
using Structure::InfraStructureLayer::Database::SqliteDatabase::GameTypeRepositorySqlite;
using Structure::InfraStructureLayer::Database::SqliteDatabase::SqliteTransaction;

constexpr int kCars = 3;
constexpr int kGunsPerCar = 3;
constexpr int kRounds = 40;

[[noreturn]] void UpdateCarsForever(int reportTo) {
    PlayerRepositorySqlite cars;
    for (unsigned i = 0;; ++i) {
        auto car = cars.GetById(1 + static_cast<int>(i % kCars));
        if (!car || car->GunsList.size() != kGunsPerCar) std::_Exit(3);
        std::rotate(car->GunsList.begin(), car->GunsList.begin() + 1, car->GunsList.end());
        car->GunsList[0]->IsBought = !car->GunsList[0]->IsBought;
        car->MainGun = car->GunsList[0];
        {
            SqliteTransaction transaction;
            cars.Update(car);
            SqliteDataContext::ExecuteNonQuery("update settings set coinsCounter = " + std::to_string(i + 1) +
                                               " where id = 1");
            transaction.Commit();
        }
        if (::write(reportTo, "u", 1) != 1) std::_Exit(4);
    }
}

// A shop purchase over and over: one coin spent, and in the same change the car's price raised by
// one and its bought flags flipped, so the stored coins plus the stored prices never change.
[[noreturn]] void BuyForever(int reportTo) {
    auto& settings = Structure::CoreLayer::DatabaseServices::SettingsUpdateService::GetInstance();
    PlayerRepositorySqlite cars;
    for (unsigned i = 0;; ++i) {
        auto car = cars.GetById(1 + static_cast<int>(i % kCars));
        if (!car || car->GunsList.size() != kGunsPerCar) std::_Exit(3);
        car->PriceValue += 1;
        car->IsBought = !car->IsBought;
        car->GunsList[i % kGunsPerCar]->IsBought = !car->GunsList[i % kGunsPerCar]->IsBought;
        settings.DecreaseCoinsTogetherWith(1, [&] { cars.Update(car); });
        if (::write(reportTo, "b", 1) != 1) std::_Exit(4);
    }
}

// Busy for a random share of an update, so the kill lands anywhere inside one, not only between.
void SpinFor(std::chrono::microseconds wait) {
    const auto until = std::chrono::steady_clock::now() + wait;
    while (std::chrono::steady_clock::now() < until) {
    }
}

struct Mode {
    const char* name;
    bool writeAheadLog;
};

class KillWhileSaving : public DatabaseFixture, public ::testing::WithParamInterface<Mode> {
protected:
    KillWhileSaving() {
        SqliteDataContext::SetWriteAheadLog(GetParam().writeAheadLog);
        SqliteDataContext::createDataBase();
        SqliteDataContext::ExecuteNonQuery(
            "insert into settings(id, audioVolume, coinsCounter, diamondCounter, adsRemoved, gameTypeId) "
            "values(1, 1, 0, 0, 0, 1)");
        auto gameType = std::make_shared<GameTypeEntity>();
        gameType->Id = 1;
        for (int c = 1; c <= kCars; ++c) {
            auto car = std::make_shared<PlayerEntity>();
            car->Id = c;
            car->Name = "car " + std::to_string(c);
            for (int g = 1; g <= kGunsPerCar; ++g) {
                auto gun = std::make_shared<GunEntity>();
                gun->Id = c * 10 + g;
                car->GunsList.push_back(gun);
            }
            car->MainGun = car->GunsList[0];
            gameType->Players.push_back(car);
        }
        gameType->MainPlayer = gameType->Players[0];
        GameTypeRepositorySqlite().Add(gameType);
    }

    // The checks of the next start, through the game's own connection (which recovers the journal).
    /// `reported`: updates the child said were done, each counted in the settings row (-1: not counted).
    static void ExpectSound(int round, int reported = -1) {
        SqliteDataContext::createDataBase();
        auto check = SqliteDataContext::ExecuteReader("PRAGMA integrity_check");
        ASSERT_NE(check, nullptr);
        ASSERT_TRUE(check->Read());
        EXPECT_EQ(check->GetText("integrity_check"), "ok") << "round " << round;
        auto mode = SqliteDataContext::ExecuteReader("PRAGMA journal_mode");
        ASSERT_TRUE(mode && mode->Read());
        EXPECT_EQ(mode->GetText("journal_mode"), GetParam().writeAheadLog ? "wal" : "delete");
        if (reported >= 0) {
            auto counter = SqliteDataContext::ExecuteReader("select coinsCounter from settings where id = 1");
            ASSERT_TRUE(counter && counter->Read());
            const int kept = counter->GetInt32("coinsCounter");
            EXPECT_TRUE(kept == reported || kept == reported + 1)
                << reported << " updates were reported done before the kill, " << kept
                << " are stored (round " << round << ")";
        }
        for (int c = 1; c <= kCars; ++c) {
            auto car = PlayerRepositorySqlite().GetById(c);
            ASSERT_NE(car, nullptr) << "round " << round;
            std::vector<int> guns;
            for (const auto& gun : car->GunsList)
                guns.push_back(gun ? gun->Id : -1);
            std::sort(guns.begin(), guns.end());
            EXPECT_THAT(guns, testing::ElementsAre(c * 10 + 1, c * 10 + 2, c * 10 + 3))
                << "car " << c << " after round " << round;
            ASSERT_NE(car->MainGun, nullptr);
            EXPECT_EQ(car->MainGun->Id,
                      car->GunsList.empty() || !car->GunsList[0] ? -1 : car->GunsList[0]->Id)
                << "the car row and its links come from the same update (round " << round << ")";
        }
    }
};

TEST_P(KillWhileSaving, NothingReportedSavedIsLostAndEveryGunLinkStays) {
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> updatesBeforeKill(1, 6);
    std::uniform_int_distribution<int> extraMicroseconds(0, 3000);

    int survived = 0;
    int total = 0; // updates reported over all rounds; each round continues from the last one's count
    for (int round = 0; round < kRounds; ++round) {
        SqliteDataContext::CloseConnection(); // the child opens its own
        int report[2];
        ASSERT_EQ(::pipe(report), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(report[0]);
            UpdateCarsForever(report[1]);
        }
        ::close(report[1]);
        char byte = 0;
        const int wanted = updatesBeforeKill(random);
        int done = 0;
        while (done < wanted && ::read(report[0], &byte, 1) == 1)
            ++done;
        SpinFor(std::chrono::microseconds(extraMicroseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_EQ(done, wanted) << "the child stopped by itself, status " << status;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
        // Reports the child wrote while the parent was waiting: every one is an update it finished.
        while (::read(report[0], &byte, 1) == 1)
            ++done;
        ::close(report[0]);
        // Each child counts its own updates from 1, so the stored count is this round's.
        ExpectSound(round, done);
        total += done;
        if (HasFailure()) break;
        ++survived;
    }
    std::cout << "[ figures ] " << GetParam().name << ": " << survived << " of " << kRounds
              << " kills survived with integrity ok and every reported update kept (" << total
              << " updates reported)\n";
}

/// Forks a child running `work`, lets it report 2 to 6 finished writes, kills it at a random moment
/// of the next one (the writes are timed as they come, so the moment covers a whole write on any
/// machine) and waits for it. Fails the test when the child did not die by the kill.
template <class Work>
void KillAtRandom(std::mt19937& random, Work work) {
    std::uniform_int_distribution<int> updatesBeforeKill(2, 6);
    std::uniform_real_distribution<double> shareOfAWrite(0, 1);
    SqliteDataContext::CloseConnection(); // the child opens its own
    int report[2];
    ASSERT_EQ(::pipe(report), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(report[0]);
        work(report[1]);
        std::_Exit(5); // never reached: the work runs until it is killed
    }
    ::close(report[1]);
    char byte = 0;
    const int wanted = updatesBeforeKill(random);
    int done = 0;
    auto first = std::chrono::steady_clock::now();
    while (done < wanted && ::read(report[0], &byte, 1) == 1) {
        if (++done == 1) first = std::chrono::steady_clock::now();
    }
    const auto oneWrite = (std::chrono::steady_clock::now() - first) / std::max(1, done - 1);
    SpinFor(std::chrono::duration_cast<std::chrono::microseconds>(oneWrite * shareOfAWrite(random)));
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(report[0]);
    ASSERT_EQ(done, wanted) << "the child stopped by itself, status " << status;
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "status " << status;
}

TEST_P(KillWhileSaving, KilledInTheMiddleOfAPurchaseTheCoinsAndWhatTheyBoughtLandTogether) {
    constexpr int kCoins = 100000;
    Exec("update settings set coinsCounter = " + std::to_string(kCoins) + " where id = 1");
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    for (int round = 0; round < kRounds; ++round) {
        PointAt(data_.path()); // a fresh process state: the child reads the file afresh
        SqliteDataContext::SetWriteAheadLog(GetParam().writeAheadLog);
        KillAtRandom(random, [](int reportTo) { BuyForever(reportTo); });
        if (HasFatalFailure()) return;
        ExpectSound(round);
        EXPECT_EQ(
            Row("select (select coinsCounter from settings where id = 1) + (select sum(price) from player)"),
            std::to_string(kCoins))
            << "coins spent without what they paid for, or the other way round (round " << round << ")";
        if (HasFailure()) break;
    }
}

INSTANTIATE_TEST_SUITE_P(JournalModes, KillWhileSaving,
                         ::testing::Values(Mode{"WriteAheadLog", true}, Mode{"RollbackJournal", false}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
