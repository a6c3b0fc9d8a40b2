// The toast's timing: real seconds, queued one after another, fading in and out.

#include "platform/services/ToastOverlay.h"

#include <gtest/gtest.h>

namespace {

using platform::services::ToastOverlay;

TEST(ToastOverlay, ShowsForItsTimeThenTheNextOne) {
    ToastOverlay t;
    EXPECT_FALSE(t.visible());
    t.show("first", 2);
    t.show("second", 0); // the default two seconds
    t.advance(1.0);
    ASSERT_TRUE(t.visible());
    EXPECT_EQ(t.visible()->message, "first");
    EXPECT_FLOAT_EQ(t.visible()->opacity, 1.0f);
    t.advance(1.5); // the first ends at 2.0; the rest goes to the second
    ASSERT_TRUE(t.visible());
    EXPECT_EQ(t.visible()->message, "second");
    t.advance(1.4); // the second at 1.9 of its 2 s
    ASSERT_TRUE(t.visible());
    EXPECT_EQ(t.visible()->message, "second");
    t.advance(0.2);
    EXPECT_FALSE(t.visible());
}

TEST(ToastOverlay, FadesInAndOut) {
    ToastOverlay t;
    t.show("hello", 2);
    t.advance(ToastOverlay::kFadeSeconds / 2);
    EXPECT_NEAR(t.visible()->opacity, 0.5f, 1e-4f);
    t.advance(2 - ToastOverlay::kFadeSeconds); // a half fade before the end
    EXPECT_NEAR(t.visible()->opacity, 0.5f, 1e-4f);
}

TEST(ToastOverlay, ABurstKeepsTheShownOneAndTheNewest) {
    ToastOverlay t;
    for (int i = 0; i < 10; ++i)
        t.show("toast " + std::to_string(i), 2);
    EXPECT_EQ(t.queued(), ToastOverlay::kMaxQueued);
    EXPECT_EQ(t.visible()->message, "toast 0");
    for (std::size_t i = 1; i < ToastOverlay::kMaxQueued; ++i)
        t.advance(2);
    EXPECT_EQ(t.visible()->message, "toast 9");
}

} // namespace
