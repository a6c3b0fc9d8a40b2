// What the shop sounds like: a purchase that goes through rings, one refused for want of coins
// buzzes, and nothing else at the press of BUY plays either of them.
//
// Shipped cars (first start): car 1 bought, guns 1 (bought, chosen) and 2 (400).
#include "ClipLog.h"
#include "ShopFixture.h"

#include "engine/Audio.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace shop_test {
namespace {

class ShopSounds : public ShopFixture {
protected:
    ShopSounds() {
        auto log = std::make_unique<game_support::ClipLog>();
        clips = log.get();
        engine_->audio().setBackend(std::move(log));
    }
    int heard(const std::string& name) {
        return clips->count(engine_->resources().loadAudioClip("LandGame/audio/" + name).get());
    }
    game_support::ClipLog* clips = nullptr;
};

TEST_F(ShopSounds, APurchaseRingsAndARefusalBuzzes) {
    struct Case {
        int coins;
        const char* toast;
        int purchase, refused;
    };
    for (const Case& c : {Case{250, "No Enogh Coins", 0, 1}, Case{400, "Successfully Done", 1, 0}}) {
        Open(c.coins);
        Tap(Model().GunButtons()[1]); // gun 2, 400 coins
        const int purchase = heard("purchase"), refused = heard("purchase_refused");
        Tap(Model().BuyBtn);
        Frame();
        ASSERT_EQ(LastToast(), c.toast) << c.coins << " coins";
        EXPECT_EQ(heard("purchase") - purchase, c.purchase) << c.coins << " coins";
        EXPECT_EQ(heard("purchase_refused") - refused, c.refused) << c.coins << " coins";
    }
}

} // namespace
} // namespace shop_test
