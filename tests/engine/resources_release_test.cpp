#include "EngineFixture.h"

#include "engine/Engine.h"
#include "engine/Resources.h"

#include <gtest/gtest.h>

namespace {

TEST(ResourcesRelease, ReleaseUnusedKeepsWhatThisRoundAskedForAndFreesTheRest) {
    testing_support::TempDir content;
    content.write("a.json", R"({"name": "a"})");
    content.write("b.json", R"({"name": "b"})");
    engine::Engine e({content.path()});
    engine::Resources& r = e.resources();

    engine::Ref<engine::GameObject> a(r.load("a"));
    engine::Ref<engine::GameObject> b(r.load("b"));
    r.releaseUnused(); // both were asked for in this round
    EXPECT_TRUE(a);
    EXPECT_TRUE(b);

    // The next level asks only for "a" again.
    EXPECT_EQ(r.load("a"), a.get()) << "a cached template is handed out again, not rebuilt";
    r.releaseUnused();
    EXPECT_TRUE(a);
    EXPECT_FALSE(b);
    EXPECT_EQ(r.cachedTemplates(), 1U);
}

} // namespace
