// The ad manager: one straight rotation over its ad controllers shared by the three kinds, the
// ads-removed flag dropping every request silently, and one manager across scene loads.
#include "AdsFixture.h"

#include "Structure/CoreLayer/Controllers/Ads/AdManager.h"
#include "Structure/CoreLayer/Controllers/Ads/AdsServiceController.h"
#include "Structure/CoreLayer/Interfaces/Controllers/IAdManager.h"

#include "engine/Registry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace ads_test;
using Structure::CoreLayer::Controllers::Ads::AdManager;
using Structure::CoreLayer::Controllers::Ads::AdsServiceController;
using Structure::CoreLayer::Interfaces::Controllers::IAdManager;
using testing::ElementsAre;
using testing::IsEmpty;

/// Looks the manager up by its tag the way the game controller does, before its first frame, and
/// also takes hold of whatever manager the tag finds while the scene's objects are being created.
class AdManagerUser : public engine::Component {
public:
    AdManagerUser() = default;
    // An empty lookup is normal this early, since objects created before the manager may not find
    // one yet, so the result is tested before it is used.
    void onCreate() override {
        if (engine::GameObject* o = engine().findWithTag("adManager"))
            atCreate = o->getComponent<IAdManager>();
    }
    // By now the scene's objects all exist and any surplus manager should have given way, so this
    // lookup is expected to reach the one that persists.
    void onStart() override {
        if (engine::GameObject* o = engine().findWithTag("adManager"))
            atStart = o->getComponent<IAdManager>();
    }
    // Each stays empty when its lookup finds no object, so a test has to check the reference
    // before calling through it.
    engine::Ref<IAdManager> atCreate, atStart;
};
// Makes the type name known to the scene loader, so the JSON below can name AdManagerUser as a
// component.
const engine::ComponentRegistration<AdManagerUser> kUserRegistration{"AdManagerUser"};

// Four controllers, of which three are on active objects: one on the manager's own object, one on
// its child and one on its grandchild. "Third" hangs below "Second", so destroying "Second"
// removes both. The text is a bare object without an "objects" list, so it serves loadOne as it is
// and can also be spliced into a larger scene.
constexpr const char* kManagerWithThreeControllers = R"(
    { "name": "Ads", "tag": "adManager",
      "components": [ { "type": "AdManager" }, { "type": "RecordingAdController" } ],
      "children": [ { "name": "Second", "components": [ { "type": "RecordingAdController" } ],
                      "children": [ { "name": "Third", "components": [ { "type": "RecordingAdController" } ] } ] },
                    { "name": "Off", "active": false, "components": [ { "type": "RecordingAdController" } ] } ] })";

class AdManagerTest : public AdsFixture {
protected:
    // The stored flag can only be given at construction, so it is passed through here for the
    // fixture below that turns ads off.
    explicit AdManagerTest(bool adsRemoved = false) : AdsFixture(adsRemoved) {}

    // A failed assertion returns from this helper only, not from the test that called it. The
    // frame runs before the test reads the collected controllers.
    void loadManager() {
        manager = loadOne(kManagerWithThreeControllers).getComponent<AdManager>();
        ASSERT_NE(manager, nullptr);
        frames(1);
    }
    /// The controllers in hierarchy order.
    [[nodiscard]] std::vector<RecordingAdController*> controllers() const {
        std::vector<RecordingAdController*> out;
        // The manager holds its controllers by interface, so each is cast back to the recording
        // type. The result is a list of plain pointers that keeps nothing alive: after an object
        // is destroyed, its entry must not be used.
        for (const auto& r : manager->data)
            out.push_back(dynamic_cast<RecordingAdController*>(r.get()));
        return out;
    }

    // Set by loadManager or by the test itself, and needed before controllers() is called.
    AdManager* manager = nullptr;
    CallbackLog log;
};

// The five requests go round as 0, 1, 2, 0, 1, whatever their kind. Controller 0 therefore gets
// both banners, controller 1 the interstitial and the second reward video, and controller 2 only
// the first reward video. A separate rotation for each kind would have sent the first request of
// every kind to controller 0.
TEST_F(AdManagerTest, OneStraightRotationServesAllThreeKinds) {
    loadManager();
    const auto c = controllers();
    ASSERT_EQ(c.size(), 3u) << "the inactive object's controller is not collected";
    // The collected order matters because the rotation follows it: the manager's own object comes
    // first, then its descendants from the top down.
    EXPECT_EQ(&c[0]->gameObject(), &manager->gameObject());
    EXPECT_EQ(c[1]->gameObject().name(), "Second");
    EXPECT_EQ(c[2]->gameObject().name(), "Third");

    manager->ShowBanner(log.make("showed"));
    manager->ShowInterstitial(log.make("opened"), log.make("closed"));
    manager->ShowRewardVideo(log.make("opened"), log.make("closed"), log.make("rewarded"));
    manager->ShowBanner(log.make("showed"));
    manager->ShowRewardVideo(log.make("opened"), log.make("closed"), log.make("rewarded"));
    EXPECT_THAT(c[0]->requests, ElementsAre("banner", "banner"));
    EXPECT_THAT(c[1]->requests, ElementsAre("interstitial", "reward"));
    EXPECT_THAT(c[2]->requests, ElementsAre("reward"));

    // The callbacks reach the controller as given.
    for (const engine::Action& a : c[1]->lastCallbacks)
        a();
    // Controller 1 was last asked for a reward video, so it holds that request's three callbacks,
    // in the order opened, closed, rewarded.
    EXPECT_THAT(log.raised, ElementsAre("opened", "closed", "rewarded"));
}

TEST_F(AdManagerTest, AGoneControllerIsPassedOver) {
    loadManager();
    // placeholder
    const auto c = controllers();
    // The list was taken before this call, so only its first entry may be used from here on.
    engine().destroy(&c[1]->gameObject()); // "Second" and "Third" below it
    frames(1);
    for (int i = 0; i < 3; ++i)
        manager->ShowBanner(log.make("showed"));
    // All three requests land on the one controller left. A rotation that still gave the two dead
    // entries a turn would have lost the second and third banner.
    EXPECT_THAT(c[0]->requests, ElementsAre("banner", "banner", "banner"));
}

TEST_F(AdManagerTest, WithoutControllersARequestIsDroppedQuietly) {
    auto* lonely =
        loadOne(R"({ "name": "Ads", "tag": "adManager", "components": [ { "type": "AdManager" } ] })")
            .getComponent<AdManager>();
    frames(1);
    // With nobody to pass the request to, none of the three callbacks is raised, so a requester
    // cannot count on hearing back.
    lonely->ShowRewardVideo(log.make("opened"), log.make("closed"), log.make("rewarded"));
    EXPECT_THAT(log.raised, IsEmpty());
    EXPECT_EQ(engine().hookErrors(), 0);
}

// The same fixture with the ads-removed flag stored before any manager is loaded.
class AdsRemoved : public AdManagerTest {
protected:
    AdsRemoved() : AdManagerTest(true) {}
};

TEST_F(AdsRemoved, EveryRequestIsDroppedWithoutACallback) {
    loadManager();
    manager->ShowBanner(log.make("showed"));
    manager->ShowInterstitial(log.make("opened"), log.make("closed"));
    manager->ShowRewardVideo(log.make("opened"), log.make("closed"), log.make("rewarded"));
    for (RecordingAdController* c : controllers())
        EXPECT_THAT(c->requests, IsEmpty());
    EXPECT_THAT(log.raised, IsEmpty());
}

TEST_F(AdsRemoved, NothingReachesTheServiceEvenWhenEverythingIsReady) {
    // The fake has to be in place before the scene loads, because the content's controller
    // initialises whichever service the engine has at that time.
    auto service = installFakeService();
    service->ready = {"roadblitzBanner1", "roadblitzInterstitial", "rewardedVideo"};
    engine().loadSceneText(R"({ "objects": [ { "template": "LandGame/level/AdManager" } ] })");
    frames(1);
    auto* ads = engine().findWithTag("adManager")->getComponent<IAdManager>();
    ads->ShowBanner(log.make("showed"));
    ads->ShowInterstitial(log.make("opened"), log.make("closed"));
    ads->ShowRewardVideo(log.make("opened"), log.make("closed"), log.make("rewarded"));
    // Three seconds is longer than the 1.5 s a controller waits at most before showing, so a
    // request that had slipped through would have reached the service by now.
    runFor(3);
    // The notifications are sent by hand to show that no listener was registered and no callback
    // was kept.
    service->notifyStarted("rewardedVideo");
    service->notifyFinished("rewardedVideo", engine::AdShowResult::Finished);
    EXPECT_THAT(service->callsOf("show"), IsEmpty());
    EXPECT_THAT(service->callsOf("showBanner"), IsEmpty());
    EXPECT_THAT(service->listeners, IsEmpty());
    EXPECT_THAT(log.raised, IsEmpty());
}

// The level scene holds a manager and is loaded again on every restart and next level.
TEST_F(AdManagerTest, OneManagerSurvivesSceneLoadsAndKeepsItsRotation) {
    // The two users stand on either side of the manager in the object list, so one is listed
    // before it and the other after it.
    const std::string scene = std::string(R"({ "objects": [
        { "name": "EarlyUser", "components": [ { "type": "AdManagerUser" } ] },)") +
                              kManagerWithThreeControllers + R"(,
        { "name": "LateUser", "components": [ { "type": "AdManagerUser" } ] } ] })";
    engine().loadSceneText(scene, "level_1");
    frames(1);
    auto* survivor = engine().findWithTag("adManager")->getComponent<AdManager>();
    ASSERT_NE(survivor, nullptr);
    // Living in the persistent scene is what carries the manager through the loads below.
    EXPECT_EQ(survivor->gameObject().scene(), &engine().persistentScene());
    manager = survivor;
    const auto c = controllers();

    // Each load brings in another manager from the same text. The newcomer must be gone after one
    // frame, leaving one tagged object and one persistent root.
    for (int load = 0; load < 3; ++load) {
        engine().loadSceneText(scene, "level_1");
        frames(1);
        SCOPED_TRACE("load " + std::to_string(load));
        EXPECT_EQ(engine().findAllWithTag("adManager").size(), 1u);
        EXPECT_EQ(engine().findWithTag("adManager"), &survivor->gameObject());
        EXPECT_EQ(engine().persistentScene().roots().size(), 1u);

        // A lookup before the first frame finds the survivor; one made while the scene's objects
        // were created may have caught the newcomer, which hands its requests on.
        auto* late = engine().find("LateUser")->getComponent<AdManagerUser>();
        auto* early = engine().find("EarlyUser")->getComponent<AdManagerUser>();
        // The cast gives the interface pointer that the reference holds, since comparing needs
        // both sides to be of the same type.
        EXPECT_EQ(late->atStart.get(), static_cast<IAdManager*>(survivor));
        EXPECT_EQ(early->atStart.get(), static_cast<IAdManager*>(survivor));
        // This may be the survivor or a newcomer that has since given way. Either one must still
        // be usable, because a caller may keep what it found during creation.
        ASSERT_TRUE(early->atCreate);
        // One banner per load, so loads 0, 1 and 2 should reach the survivor's controllers 0, 1
        // and 2. A request served by the newcomer's own controllers, or a rotation restarted by a
        // load, would break that pattern.
        early->atCreate->ShowBanner(log.make("showed"));
    }
    // The rotation went on across the loads: first, second, third controller.
    EXPECT_THAT(c[0]->requests, ElementsAre("banner"));
    EXPECT_THAT(c[1]->requests, ElementsAre("banner"));
    EXPECT_THAT(c[2]->requests, ElementsAre("banner"));
    EXPECT_EQ(engine().hookErrors(), 0);
}

TEST_F(AdManagerTest, TheContentsManagerInitialisesTheServiceOnceAcrossLoads) {
    auto service = installFakeService();
    const std::string scene = R"({ "objects": [ { "template": "LandGame/level/AdManager" } ] })";
    for (int load = 0; load < 3; ++load) {
        engine().loadSceneText(scene, "level_1");
        frames(2);
    }
    // Three loads create three managers with a controller each, but only the first may initialise
    // the service; the later ones must give way before they do.
    EXPECT_EQ(service->callsOf("initialize").size(), 1u);
    {
        engine::GameObject* o = engine().findWithTag("adManager");
        ASSERT_NE(o, nullptr);
        auto* controller = o->getComponent<AdsServiceController>();
        ASSERT_NE(controller, nullptr);
        EXPECT_EQ(controller->bannerId, "roadblitzBanner1");
        EXPECT_EQ(controller->interstitialId, "roadblitzInterstitial");
        EXPECT_EQ(controller->rewaededVideoId, "rewardedVideo");
        EXPECT_EQ(controller->videoId, "video");
        // The single entry is the service controller that sits on the manager's own object.
        EXPECT_EQ(o->getComponent<AdManager>()->data.size(), 1u);
    }
}

} // namespace
