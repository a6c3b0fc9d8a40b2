// The opponent kinds: the built-in table, the places that read it and the authored content agree,
// and a malformed table is refused with the file, the row and the field.
#include "FightFixture.h"

#include "Structure/CoreLayer/Helpers/OpponentKinds.h"
#include "Structure/Globals.h"
#include "Structure/ServiceLayer/LandGame/GiftControllers/GiftReach.h"
#include "Structure/ServiceLayer/LandGame/GunsControllers/CenturionGroupController.h"
#include "Structure/ServiceLayer/LandGame/GunsControllers/ProjectileMover.h"
#include "Structure/ServiceLayer/LandGame/GunsControllers/RotatorGunController.h"

#include "engine/Resources.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using Structure::CoreLayer::Helpers::OpponentContract;
using Structure::CoreLayer::Helpers::OpponentKind;
using Structure::CoreLayer::Helpers::OpponentKinds;
using Structure::CoreLayer::Helpers::PlayerHit;
using namespace Structure::ServiceLayer::LandGame;

// Holds the opponent table to its own rules, to the classes that read it and to the authored
// content, then feeds the parser broken tables. The first tests need no engine, as they compare
// rows and default-constructed readers with the shared built-in table. The content test loads
// enemies, guns and projectiles through the engine's resources and looks their tags up in that
// same table. The last test parses separate texts, so the built-in table plays no part in it.
const OpponentKinds& Table() {
    return OpponentKinds::table();
}

TEST(OpponentKinds, TheBuiltInTableHoldsItsOwnRules) {
    const auto& kinds = Table().kinds();
    ASSERT_FALSE(kinds.empty());
    // Collected in a pass of its own, because a row may lean on one that comes later. The tag
    // fightingEnemy does no harm itself, but it shares its contract with fightingEnemyCar, which
    // rams, so the bot may avoid both.
    std::set<OpponentContract> hurtingContracts;
    for (const OpponentKind& k : kinds)
        if (k.hitsPlayer != PlayerHit::None) hurtingContracts.insert(k.contract);
    // Each rule below has the form "not A, or B": a row without the first property passes, and
    // only a row that has it must show the second.
    for (const OpponentKind& k : kinds) {
        SCOPED_TRACE(k.tag);
        // What the bot keeps out of the way of damages the car: itself, or the body of its vehicle.
        EXPECT_TRUE(!k.botAvoids || k.hitsPlayer != PlayerHit::None ||
                    hurtingContracts.count(k.contract) > 0);
        // What the car damages or can be wrecked by, the bot must see coming.
        EXPECT_TRUE(k.hitsPlayer == PlayerHit::None || k.botAvoids);
        // The bot hunts vehicles, which a gift's reach counts.
        EXPECT_TRUE(!k.botHunts || (k.giftReaches && k.contract != OpponentContract::None));
        // The guns aim at vehicle bodies only, and what a gift's reach counts is a vehicle.
        EXPECT_TRUE((!k.body && !k.giftReaches) || k.contract == OpponentContract::Enemy ||
                    k.contract == OpponentContract::FightingEnemy);
    }
}

TEST(OpponentKinds, EveryReaderTakesItsTagsFromTheTable) {
    // The member pointer picks the column, so each reader is compared with the tags whose flag in
    // that column is set.
    const auto bodies = Table().tagsWhere(&OpponentKind::body);
    // Default-constructed objects show the tags the classes start with, before any content could
    // set them.
    EXPECT_EQ(GunsControllers::RotatorGunController().Tags, bodies);
    EXPECT_EQ(GunsControllers::CenturionGroupController().tags, bodies);
    EXPECT_EQ(GunsControllers::ProjectileMover().HitTags, bodies);
    EXPECT_EQ(GiftControllers::GiftReach().Tags, Table().tagsWhere(&OpponentKind::giftReaches));
    // The tags the game's rules were written against keep their meaning.
    struct Row {
        const char* tag;
        OpponentContract contract;
        PlayerHit hit;
        bool body, giftDestroys, botHunts;
    };
    // Written out by hand rather than taken from the table, so a changed row shows up here. The
    // two fighting tags are opposites in places: the car is a body that gifts do not destroy, and
    // the other is destroyed by gifts but is no body.
    const std::vector<Row> rows{
        {"barrier", OpponentContract::Barrier, PlayerHit::Wreck, false, true, false},
        {"enemyCar", OpponentContract::Enemy, PlayerHit::Ram, true, true, true},
        {"fightingEnemyCar", OpponentContract::FightingEnemy, PlayerHit::Ram, true, false, true},
        {"fightingEnemy", OpponentContract::FightingEnemy, PlayerHit::None, false, true, true},
        {"enemyProjectile", OpponentContract::None, PlayerHit::Shot, false, true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.tag);
        const OpponentKind* k = Table().find(r.tag);
        // Ends the test at a missing tag, since the checks below read through the pointer.
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(k->contract, r.contract);
        EXPECT_EQ(k->hitsPlayer, r.hit);
        EXPECT_EQ(k->body, r.body);
        EXPECT_EQ(k->giftDestroys, r.giftDestroys);
        EXPECT_EQ(k->botHunts, r.botHunts);
    }
    // A tag without a row gives null, not an empty row. The content test depends on this to tell
    // opponent parts from the rest.
    EXPECT_EQ(Table().find("playerCar"), nullptr);
    EXPECT_EQ(Table().find("smallProjectile"), nullptr);
}

class OpponentContent : public fight_test::FightFixture {};

// Every opponent the content authors carries a tag of the table, with the row's contract on its
// root, and the player's guns and their fire aim where the table says.
TEST_F(OpponentContent, AuthoredOpponentsAndGunsMatchTheTable) {
    engine::Resources& res = engine().resources();
    int seen = 0;
    for (const std::string& pool :
         {Structure::Globals::LandGameEnemiesUrl(), Structure::Globals::LandGameFightingEnemiesUrl()}) {
        for (engine::GameObject* root : res.loadAll(pool)) {
            SCOPED_TRACE(root->name());
            const OpponentKind* rootKind = Table().find(root->tag());
            ASSERT_NE(rootKind, nullptr) << "the root's tag " << root->tag();
            bool hasBody = false;
            for (engine::Collider* c : root->getComponentsInChildren<engine::Collider>(true)) {
                const OpponentKind* k = Table().find(c->gameObject().tag());
                // Parts whose tag has no row are passed over, not failed; only the root is
                // required to have one.
                if (k == nullptr) continue;
                ++seen;
                // Parts of one vehicle may have different tags and rows, but they must agree on
                // the contract, because it is looked up on the root.
                EXPECT_EQ(k->contract, rootKind->contract) << c->gameObject().name();
                EXPECT_NE(Structure::CoreLayer::Helpers::ContractOnRoot(c->gameObject(), *k), nullptr);
                hasBody = hasBody || k->body;
            }
            EXPECT_TRUE(hasBody) << "a vehicle needs a body the guns and the other vehicles meet";
        }
    }
    // Without a minimum, an empty pool would run no checks at all and the test would pass.
    EXPECT_GE(seen, 4);
    const auto bodies = Table().tagsWhere(&OpponentKind::body);
    int guns = 0;
    for (int car = 1; car <= 3; ++car)
        for (const char* folder : {"/guns", "/gifts"})
            for (engine::GameObject* g : res.loadAll("LandGame/players/" + std::to_string(car) + folder)) {
                SCOPED_TRACE(g->name());
                for (auto* gun : g->getComponentsInChildren<GunsControllers::RotatorGunController>(true)) {
                    ++guns;
                    // Checked again on the loaded objects, since content can set its own tags over
                    // the defaults tested above.
                    EXPECT_EQ(gun->Tags, bodies);
                }
                for (auto* group :
                     g->getComponentsInChildren<GunsControllers::CenturionGroupController>(true)) {
                    ++guns;
                    EXPECT_EQ(group->tags, bodies);
                }
            }
    // Counts rotator guns and centurion groups together, again so that folders that load nothing
    // cannot pass.
    EXPECT_GE(guns, 7);
    for (const char* bolt : {"tracer_bolt", "plasma_bolt", "heavy_shell"}) {
        engine::GameObject* p = res.load(std::string("LandGame/projectiles/") + bolt);
        ASSERT_NE(p, nullptr) << bolt;
        EXPECT_EQ(p->getComponent<GunsControllers::ProjectileMover>()->HitTags, bodies) << bolt;
    }
}

TEST(OpponentKinds, AMalformedTableNamesTheFileTheRowAndTheField) {
    struct Case {
        const char* text;
        // An empty row or field means the error belongs to the file as a whole or to its top
        // level.
        const char* row;
        const char* field;
        const char* problem; // a part of it
    };
    // Each text is wrong in a way that pins one answer. An empty list is refused like a missing
    // one, yet with an extra field beside it the unknown field is reported first. A missing
    // contract is an error, while an empty one is a valid value that only fails together with body
    // or hitsPlayer. For a repeated tag the second row is named, here kinds[1].
    const std::vector<Case> cases{
        {R"({"kinds": [)", "", "", "malformed JSON"},
        {R"([])", "", "", "expected an object"},
        {R"({"kinds": []})", "", "kinds", "expected a list"},
        {R"({"kinds": [], "extra": 1})", "", "extra", "unknown field"},
        {R"({"kinds": [{"contract": "IEnemy"}]})", "kinds[0]", "tag", "needs its tag"},
        {R"({"kinds": [{"tag": "a"}]})", "kinds[0]", "contract", "names its contract"},
        {R"({"kinds": [{"tag": "a", "contract": "IEnemy"}, {"tag": "b", "contract": "IVan"}]})", "kinds[1]",
         "contract", "\"IVan\" is none of"},
        {R"({"kinds": [{"tag": "a", "contract": "", "hitsPlayer": "bite"}]})", "kinds[0]", "hitsPlayer",
         "\"bite\" is none of"},
        {R"({"kinds": [{"tag": "a", "contract": "", "giftDestroys": 1}]})", "kinds[0]", "giftDestroys",
         "true or false"},
        {R"({"kinds": [{"tag": "a", "contract": "", "botAvoid": true}]})", "kinds[0]", "botAvoid",
         "unknown field"},
        {R"({"kinds": [{"tag": "a", "contract": ""}, {"tag": "a", "contract": ""}]})", "kinds[1]", "tag",
         "has a row already"},
        {R"({"kinds": [{"tag": "a", "contract": "", "body": true}]})", "kinds[0]", "body", "contract"},
        {R"({"kinds": [{"tag": "a", "contract": "", "hitsPlayer": "ram"}]})", "kinds[0]", "hitsPlayer",
         "needs a contract"},
        {R"({"kinds": [{"tag": "a", "contract": "IEnemy", "botHunts": true}]})", "kinds[0]", "botHunts",
         "botAvoids"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            (void)OpponentKinds::parse(c.text, "opponents.json");
            // Reached only when parse returns normally. It does not end the test, so the remaining
            // cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const engine::ContentError& e) {
            // The parser reports the name it was handed as its second argument, and no such file
            // has to exist.
            EXPECT_EQ(e.file, "opponents.json");
            EXPECT_EQ(e.objectPath, c.row);
            EXPECT_EQ(e.field, c.field);
            // Only a part of the message is compared, so the rest of its wording is free to
            // change; the full text is printed on a mismatch.
            EXPECT_NE(e.problem.find(c.problem), std::string::npos) << e.problem;
        }
    }
    // Comments are allowed, as in the other content; unset columns are off.
    const auto ok =
        OpponentKinds::parse("// a van\n{\"kinds\": [{\"tag\": \"van\", \"contract\": \"IEnemy\"}]}", "x");
    // Must stop here on a wrong count, because the next lines index the first row.
    ASSERT_EQ(ok.kinds().size(), 1u);
    EXPECT_FALSE(ok.kinds()[0].botAvoids);
    EXPECT_EQ(ok.kinds()[0].hitsPlayer, PlayerHit::None);
}

} // namespace
