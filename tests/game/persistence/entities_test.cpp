// Entities built from authored models, and the models' defaults.
#include "Structure/CoreLayer/Entities/GameTypeEntity.h"
#include "Structure/CoreLayer/Entities/SettingsEntity.h"
#include "Structure/CoreLayer/Models/EnemyModel.h"
#include "Structure/CoreLayer/Models/FightingEnemyModel.h"
#include "Structure/CoreLayer/Models/GameTypeModel.h"
#include "Structure/CoreLayer/Models/SettingsModel.h"

#include <gtest/gtest.h>

namespace {

using namespace Structure::CoreLayer::Entities;
using namespace Structure::CoreLayer::Models;

// Builds entities from authored models, from plain values and from other entities, with no
// database involved, and checks which values carry over and which objects are shared. Models refer
// to one another by raw pointer and may name one gun or car twice, while entities hold their own
// objects. A main gun or main car therefore has to come out separate from the list element with
// the same id. The last test pins the speed defaults.
TEST(Entities, ACarFromAModelHoldsItsOwnGunObjects) {
    GunModel pea;
    pea.Id = 1;
    pea.Name = "Pea Shooter";
    pea.IsBought = false;
    GunModel twin;
    twin.Id = 2;
    PlayerModel model;
    model.Id = 3;
    model.Name = "Iron Bison";
    model.PictureUrl = "p";
    model.PriceType = "coins";
    model.PriceValue = 6000;
    model.IsBought = true;
    model.MainGun = &pea;
    // The same gun is both the main gun and the first list entry, so a constructor that shared
    // objects would be caught below.
    model.GunsList = {&pea, &twin};

    PlayerEntity car(&model);
    EXPECT_EQ(car.Id, 3);
    EXPECT_EQ(car.Name, "Iron Bison");
    EXPECT_EQ(car.PictureUrl, "p");
    EXPECT_EQ(car.PriceType, "coins");
    EXPECT_EQ(car.PriceValue, 6000);
    EXPECT_TRUE(car.IsBought);
    // The car's model gives no game type, so the id stays 0.
    EXPECT_EQ(car.GameTypeId, 0);
    ASSERT_EQ(car.GunsList.size(), 2u);
    EXPECT_EQ(car.GunsList[1]->Id, 2);
    ASSERT_NE(car.MainGun, nullptr);
    EXPECT_EQ(car.MainGun->Id, car.GunsList[0]->Id);
    // Same id but two objects: buying the gun in the list does not mark the main gun as bought, so
    // code that changes one has to change the other as well.
    EXPECT_NE(car.MainGun, car.GunsList[0]);
    car.GunsList[0]->IsBought = true;
    EXPECT_FALSE(car.MainGun->IsBought);

    model.MainGun = nullptr;
    EXPECT_EQ(PlayerEntity(&model).MainGun->Id, 0); // a default gun when the model has none
}

// A default game type holds a default car, which holds a default gun, so both can be followed
// without a null check. A game type built from a null model is the exception: its MainPlayer is
// null.
TEST(Entities, DefaultsAndMissingModels) {
    GameTypeEntity gameType;
    ASSERT_NE(gameType.MainPlayer, nullptr);
    EXPECT_EQ(gameType.MainPlayer->Id, 0);
    ASSERT_NE(gameType.MainPlayer->MainGun, nullptr);
    EXPECT_EQ(gameType.MainPlayer->MainGun->Id, 0);
    EXPECT_TRUE(gameType.Players.empty());

    // The cast picks the constructor that takes a model, since a bare nullptr carries no type to
    // choose by.
    EXPECT_EQ(GameTypeEntity(static_cast<const GameTypeModel*>(nullptr)).MainPlayer, nullptr);
    EXPECT_EQ(PlayerEntity(static_cast<const PlayerModel*>(nullptr)).MainGun->Id, 0);
    EXPECT_EQ(GunEntity(static_cast<const GunModel*>(nullptr)).Id, 0);
    EXPECT_EQ(SettingsEntity(static_cast<const SettingsModel*>(nullptr)).Id, 0);
}

TEST(Entities, AGameTypeFromAModelTakesItsValuesButNotTheChosenCarsId) {
    PlayerModel falcon;
    falcon.Id = 1;
    GameTypeModel model;
    model.Id = 1;
    model.Name = "Land Game";
    model.Level = 4;
    model.PictureUrl = "p";
    model.SettingsId = 1;
    model.MainPlayer = &falcon;
    model.Players = {&falcon};
    GameTypeEntity gameType(&model);
    EXPECT_EQ(gameType.Level, 4);
    EXPECT_EQ(gameType.Name, "Land Game");
    EXPECT_EQ(gameType.SettingsId, 1);
    // The id field stays 0 although the chosen car has id 1, so after building from a model the id
    // has to be taken from MainPlayer.
    EXPECT_EQ(gameType.MainPlayerId, 0);
    ASSERT_EQ(gameType.Players.size(), 1u);
    EXPECT_EQ(gameType.MainPlayer->Id, 1);
    EXPECT_NE(gameType.MainPlayer, gameType.Players[0]);
}

TEST(Entities, SettingsFromAModelAndFromValues) {
    SettingsModel model;
    model.Id = 1;
    model.AudioVolume = 1;
    model.AdsRemoved = true;
    model.DiamondCounter = 4;
    model.CoinsCounter = 150;
    model.MainGameTypeId = 1;
    SettingsEntity settings(&model);
    EXPECT_EQ(settings.AudioVolume, 1.0f);
    EXPECT_TRUE(settings.AdsRemoved);
    EXPECT_EQ(settings.DiamondCounter, 4);
    EXPECT_EQ(settings.CoinsCounter, 150);
    EXPECT_EQ(settings.MainGameTypeID, 1);

    // The arguments are id, volume, ads removed, coins, diamonds and game type. Coins and diamonds
    // are both plain numbers, so swapping them would compile unnoticed; 30 and 9 differ to show
    // it.
    SettingsEntity values(2, 0, false, 30, 9, 1); // coins before diamonds
    EXPECT_EQ(values.CoinsCounter, 30);
    EXPECT_EQ(values.DiamondCounter, 9);
}

TEST(Entities, CopiesAreDeep) {
    GameTypeEntity source;
    source.Id = 1;
    source.Level = 3;
    source.Players.push_back(std::make_shared<PlayerEntity>());
    source.Players[0]->Id = 2;
    // Set to a value other than 0, so the reset in the copy can be seen.
    source.Players[0]->GameTypeId = 1;
    source.Players[0]->GunsList.push_back(std::make_shared<GunEntity>());
    // In the source the main car and the first list entry are one object. The copy splits them
    // into two with the same id.
    source.MainPlayer = source.Players[0];
    GameTypeEntity copy(source);
    EXPECT_EQ(copy.Level, 3);
    ASSERT_EQ(copy.Players.size(), 1u);
    EXPECT_NE(copy.Players[0], source.Players[0]);
    EXPECT_NE(copy.Players[0]->GunsList[0], source.Players[0]->GunsList[0]);
    EXPECT_NE(copy.MainPlayer, copy.Players[0]);
    EXPECT_EQ(copy.MainPlayer->Id, 2);
    EXPECT_EQ(copy.Players[0]->GameTypeId, 0); // a copy belongs to no game type until placed
}

TEST(Models, SpeedDefaultsPerKind) {
    PlayerModel player;
    EnemyModel enemy;
    FightingEnemyModel fighter;
    // The five values are initial, current, regular, maximum and supermaximum speed. The extra
    // parentheses keep the commas of the braces from splitting the macro's arguments.
    EXPECT_EQ((std::vector<float>{player.InitialSpeed, player.CurrentSpeed, player.RegularSpeed,
                                  player.MaxSpeed, player.SupermaxSpeed}),
              (std::vector<float>{100, 0, 300, 500, 1000}));
    EXPECT_EQ((std::vector<float>{enemy.InitialSpeed, enemy.CurrentSpeed, enemy.RegularSpeed, enemy.MaxSpeed,
                                  enemy.SupermaxSpeed}),
              (std::vector<float>{100, 0, 250, 450, 900}));
    // A fighting enemy has the regular speed of an enemy, 250, but the two top speeds of a player,
    // 500 and 1000.
    EXPECT_EQ((std::vector<float>{fighter.InitialSpeed, fighter.CurrentSpeed, fighter.RegularSpeed,
                                  fighter.MaxSpeed, fighter.SupermaxSpeed}),
              (std::vector<float>{100, 0, 250, 500, 1000}));
}

} // namespace
