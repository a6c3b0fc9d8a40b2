/*
 * Runs real engine frames by hand and compares the exact order of what happened with a written-out
 * list. Probe components and small coroutines write into one shared journal or bump a counter. The
 * tests change something (active state, time scale, a destroy, a scene load), run frames of a
 * known length and then look at the result. Because the comparisons cover the whole journal, an
 * extra hook call fails a test just as a lost one does. Tests therefore clear the journal after
 * set-up frames, so that one-time entries such as onStart do not mix with the frame under test.
 */
#include "EngineFixture.h"

#include "engine/Engine.h"
#include "engine/Physics.h"
#include "engine/Registry.h"
#include "engine/Routine.h"
#include "engine/Widgets.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// One list for the whole process, built on first use. It outlives a single test, so entries would
// leak into the next one if the fixture did not clear it.
std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

/// Writes every hook it gets into the journal as "<name>.<hook>".
class Probe : public engine::Component {
public:
    // Read when a hook runs, not when the component is made: hooks that fire inside addComponent
    // still write "probe", whatever the test assigns afterwards.
    std::string label = "probe";
    void say(const std::string& what) { journal().push_back(label + "." + what); }
    void onCreate() override { say("create"); }
    void onEnable() override { say("enable"); }
    void onDisable() override { say("disable"); }
    void onStart() override { say("start"); }
    void onFixedUpdate() override { say("fixed"); }
    void onUpdate() override { say("update"); }
    void onLateUpdate() override { say("late"); }
    void onDestroy() override { say("destroy"); }
};
const engine::ComponentRegistration<Probe> kProbe{"LifecycleProbe"};

// Waits before it writes, so starting it adds nothing to the journal and the first entry comes
// from the next frame. The text is taken by value because a coroutine keeps its parameters across
// suspensions; a reference to the caller's temporary would dangle after the first wait.
engine::Routine Ticker(Probe* p, std::string what) {
    for (;;) {
        co_await engine::NextFrame{};
        p->say(what);
    }
}

engine::Routine EndOfFrame(Probe* p) {
    for (;;) {
        co_await engine::WaitForEndOfFrame{};
        p->say("endOfFrame");
    }
}

class Lifecycle : public testing_support::EngineFixture {
protected:
    void SetUp() override { journal().clear(); }
    // The parent is set before the component is added, so a child's create and enable hooks run
    // with the object already in its place. The label comes last, which is why those two hooks are
    // journalled as "probe.create" and "probe.enable".
    Probe& probe(const std::string& name, engine::GameObject* parent = nullptr) {
        engine::GameObject& o = engine().createObject(name);
        if (parent != nullptr) o.transform().setParent(&parent->transform());
        auto& p = o.addComponent<Probe>();
        p.label = name;
        return p;
    }
};

TEST_F(Lifecycle, OneFrameRunsItsPhasesInOrder) {
    // 0.02 s frames at time scale 1: exactly one physics step per frame.
    Probe& p = probe("p");
    journal().clear(); // creation hooks ran with "probe" as the label
    p.startRoutine(Ticker(&p, "routine"));
    p.startRoutine(EndOfFrame(&p));
    engine().renderHook = [] { journal().push_back("render"); };
    engine().frame(0.02);
    EXPECT_EQ(journal(), (std::vector<std::string>{"p.start", "p.fixed", "p.update", "p.routine", "p.late",
                                                   "render", "p.endOfFrame"}));
    // The second frame must give the same list without "p.start": onStart belongs to the first
    // frame only.
    journal().clear();
    engine().frame(0.02);
    EXPECT_EQ(journal(), (std::vector<std::string>{"p.fixed", "p.update", "p.routine", "p.late", "render",
                                                   "p.endOfFrame"}));
}

TEST_F(Lifecycle, TimeScaleZeroStopsPhysicsStepsButNotFrames) {
    Probe& p = probe("p");
    // Uses up the one-time start entry, leaving only per-frame hooks for the paused frame below.
    engine().frame(0.02);
    journal().clear();
    engine::Time::setTimeScale(0);
    engine().frame(0.02);
    EXPECT_EQ(journal(), (std::vector<std::string>{"p.update", "p.late"}));
    (void)p;
}

TEST_F(Lifecycle, CatchUpStepsAreCappedAfterASlowFrame) {
    probe("p");
    engine().frame(0.02);
    journal().clear();
    engine().frame(5.0); // cut to the longest frame, and the steps to the cap
    const auto fixed = std::count(journal().begin(), journal().end(), "p.fixed");
    // Without a limit, 5.0 s at 0.02 s a step would be 250 steps.
    EXPECT_EQ(fixed, 5);
    EXPECT_LE(fixed, engine::Clock::kMaxFixedStepsPerFrame);
}

TEST_F(Lifecycle, DeactivationDisablesTheSubtreeAndEndsItsRoutines) {
    Probe& parent = probe("parent");
    Probe& child = probe("child", &parent.gameObject());
    auto handle = child.startRoutine(Ticker(&child, "tick"));
    engine().frame(0.02);
    journal().clear();

    // The hooks run inside this call, parent before child, and the routine is over when it
    // returns; no frame is needed in between. The child's own active flag is not touched: it goes
    // down with its parent.
    parent.gameObject().setActive(false);
    EXPECT_EQ(journal(), (std::vector<std::string>{"parent.disable", "child.disable"}));
    EXPECT_FALSE(handle.running());
    journal().clear();
    engine().frame(0.02);
    EXPECT_TRUE(journal().empty());

    parent.gameObject().setActive(true);
    // Coming back gives enable only. The components are not created a second time.
    EXPECT_EQ(journal(), (std::vector<std::string>{"parent.enable", "child.enable"}));
}

// ---- Frame hooks walk only the classes that have them ----

/// Only a frame hook; the others are Component's empty ones.
class UpdateOnly : public engine::Component {
public:
    std::string label;
    void onUpdate() override { journal().push_back(label + ".update"); }
};
/// Inherits its late hook from a base between it and Component.
class LateBase : public engine::Component {
public:
    std::string label;
    void onLateUpdate() override { journal().push_back(label + ".late"); }
};
class LateDerived final : public LateBase {};
/// A hook the registry cannot name from outside (protected) still counts as the class's.
class HiddenFixed : public engine::Component {
public:
    std::string label;

protected:
    void onFixedUpdate() override { journal().push_back(label + ".fixed"); }
};
class NoHooks : public engine::Component {};
// Needed because the test below clones an object that carries this class, and cloning goes through
// the registry.
const engine::ComponentRegistration<LateDerived> kLateDerived{"LifecycleLateDerived"};

// These masks decide which per-frame walks a component joins. A bit missing here would mean an
// override that is silently not called, so they are checked at compile time.
static_assert(engine::frameHooksOf<NoHooks>() == 0);
static_assert(engine::frameHooksOf<UpdateOnly>() == engine::kHookUpdate);
static_assert(engine::frameHooksOf<LateDerived>() == engine::kHookLateUpdate);
static_assert(engine::frameHooksOf<HiddenFixed>() == engine::kHookFixedUpdate);
static_assert(engine::frameHooksOf<Probe>() == engine::kHooksAll);

TEST_F(Lifecycle, EachFrameHookReachesTheClassesThatHaveItInTheOrderTheyBecameLive) {
    // Made every way the engine knows: addComponent<T>, a clone through the registry, and a
    // component handed over without its class (which gets every hook called).
    auto label = [](engine::Component& c, const std::string& l) {
        // The classes have no common label member, so each type is tried in turn. LateDerived is
        // caught by the LateBase cast.
        if (auto* u = dynamic_cast<UpdateOnly*>(&c)) u->label = l;
        if (auto* b = dynamic_cast<LateBase*>(&c)) b->label = l;
        if (auto* h = dynamic_cast<HiddenFixed*>(&c)) h->label = l;
        if (auto* p = dynamic_cast<Probe*>(&c)) p->label = l;
    };
    label(engine().createObject("a").addComponent<UpdateOnly>(), "a");
    Probe& b = probe("b");
    // Built directly rather than by the engine, so it takes no part in frames. If it did, its
    // unlabelled component would add a bare ".late" to the journal.
    engine::GameObject lateTemplate("lateTemplate");
    lateTemplate.addComponent<LateDerived>();
    engine::GameObject& c = engine().instantiate(lateTemplate);
    label(*c.getComponent<LateDerived>(), "c");
    EXPECT_EQ(c.getComponent<LateDerived>()->frameHooks(), engine::kHookLateUpdate);
    engine::GameObject& d = engine().createObject("d");
    label(d.addComponent(std::make_unique<HiddenFixed>()), "d");
    // The full mask costs some calls to empty hooks but changes no result: only "d.fixed" shows up
    // for this object.
    EXPECT_EQ(d.getComponent<HiddenFixed>()->frameHooks(), engine::kHooksAll);
    engine().createObject("e").addComponent<NoHooks>();
    engine().frame(0.02);
    // Phases come first, creation order within a phase second: b precedes d in the fixed walk, a
    // precedes b in update, b precedes c in late. The object e writes nothing.
    EXPECT_EQ(journal(), (std::vector<std::string>{"probe.create", "probe.enable", "b.start", "b.fixed",
                                                   "d.fixed", "a.update", "b.update", "b.late", "c.late"}));

    // Disabled, it leaves every walk; enabled again, it comes after the others in each.
    b.setEnabled(false);
    b.setEnabled(true);
    b.gameObject().setActive(false);
    b.gameObject().setActive(true);
    engine().frame(0.02); // the holes left behind are closed at the end of the frame
    journal().clear();
    label(engine().createObject("f").addComponent<UpdateOnly>(), "f");
    engine().frame(0.02);
    // b has moved behind d in the fixed walk and behind c in the late one. In update it was
    // already behind a, and f follows because it was made after b came back.
    EXPECT_EQ(journal(), (std::vector<std::string>{"d.fixed", "b.fixed", "a.update", "b.update", "f.update",
                                                   "c.late", "b.late"}));

    // Destroyed ones go from every walk; a live component's hooks cannot be changed under it.
    engine().destroy(&b.gameObject());
    engine().destroy(&c);
    engine().frame(0.02);
    journal().clear();
    engine().frame(0.02);
    EXPECT_EQ(journal(), (std::vector<std::string>{"d.fixed", "a.update", "f.update"}));
    EXPECT_THROW(d.getComponent<HiddenFixed>()->declareFrameHooks(0), std::logic_error);
}

TEST_F(Lifecycle, InactiveObjectsAreCreatedWhenFirstActivated) {
    engine::GameObject& o = engine().createObject("late");
    o.setActive(false);
    // Not built with probe(): the object has to be inactive before the component arrives. No hook
    // runs on adding, so the label is in place for the first one and the entries read
    // "late.create", not "probe.create".
    auto& p = o.addComponent<Probe>();
    p.label = "late";
    EXPECT_TRUE(journal().empty());
    o.setActive(true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"late.create", "late.enable"}));
}

TEST_F(Lifecycle, DestroyIsDeferredToTheEndOfTheFrame) {
    Probe& a = probe("a");
    Probe& b = probe("b", &a.gameObject());
    engine::Ref<engine::GameObject> ra(&a.gameObject());
    engine::Ref<Probe> rb(&b);
    engine().frame(0.02);
    journal().clear();

    // Only marks the object, and the mark reaches the child as well. Both references stay valid
    // until the frame ends.
    engine().destroy(&a.gameObject());
    EXPECT_TRUE(ra);
    EXPECT_TRUE(b.gameObject().pendingDestroy());
    engine().frame(0.02);
    EXPECT_FALSE(ra);
    EXPECT_FALSE(rb);
    // It still ran this frame's hooks, then went.
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"a.fixed", "b.fixed", "a.update", "b.update", "a.late", "b.late",
                                        "b.disable", "b.destroy", "a.disable", "a.destroy"}));
}

TEST_F(Lifecycle, DestroyAfterADelayFollowsGameTime) {
    Probe& a = probe("a");
    engine::Ref<engine::GameObject> ra(&a.gameObject());
    engine().destroy(&a.gameObject(), 0.1);
    // 4 frames use 0.08 s of the 0.1 s delay. The paused frames add nothing, and the last 2 bring
    // it to 0.12 s.
    frames(4, 0.02);
    EXPECT_TRUE(ra);
    engine::Time::setTimeScale(0);
    frames(10, 0.02);
    EXPECT_TRUE(ra) << "paused game time does not run the delay down";
    engine::Time::setTimeScale(1);
    frames(2, 0.02);
    EXPECT_FALSE(ra);
}

// ---- routines ----

engine::Routine CountGameTime(int* n, double wait) {
    for (;;) {
        // Counts before waiting, so the value is the number of finished waits plus one. The int
        // belongs to the caller and must outlive the last frame that resumes the routine.
        ++*n;
        co_await engine::WaitForSeconds{wait};
    }
}

engine::Routine CountRealTime(int* n, double wait) {
    for (;;) {
        ++*n;
        co_await engine::WaitForSecondsRealtime{wait};
    }
}

// Gets past its first wait before throwing, so the exception rises while a frame resumes the
// routine and not inside startRoutine.
engine::Routine Throws(int* n) {
    ++*n;
    co_await engine::NextFrame{};
    throw std::runtime_error("boom");
}

TEST_F(Lifecycle, GameTimeWaitsStretchWithTheTimeScaleAndFreezeAtZero) {
    Probe& p = probe("p");
    int n = 0;
    p.startRoutine(CountGameTime(&n, 0.1));
    EXPECT_EQ(n, 1) << "a routine runs to its first wait when started";
    frames(5, 0.02); // 0.1 s
    EXPECT_EQ(n, 2);
    engine::Time::setTimeScale(0.5);
    frames(5, 0.02); // 0.05 s of game time
    EXPECT_EQ(n, 2);
    // Together with the 5 frames before, this makes 10 x 0.02 x 0.5 = 0.1 s of game time, one full
    // wait.
    frames(5, 0.02);
    EXPECT_EQ(n, 3);
    engine::Time::setTimeScale(0);
    frames(100, 0.02);
    EXPECT_EQ(n, 3);
}

TEST_F(Lifecycle, RealTimeWaitsRunWhileTheGameIsPaused) {
    Probe& p = probe("p");
    int n = 0;
    engine::Time::setTimeScale(0);
    p.startRoutine(CountRealTime(&n, 0.5));
    // 30 frames of 1/60 s are 0.5 s of real time, one wait, although game time stands still
    // throughout.
    frames(30, 1.0 / 60.0);
    EXPECT_EQ(n, 2);
    frames(30, 1.0 / 60.0);
    EXPECT_EQ(n, 3);
}

TEST_F(Lifecycle, StopByHandleAndEndWithTheHost) {
    Probe& p = probe("p");
    Probe& q = probe("q");
    int a = 0;
    int b = 0;
    auto ha = p.startRoutine(CountGameTime(&a, 0.0));
    auto hb = q.startRoutine(CountGameTime(&b, 0.0));
    frames(2, 0.02);
    // 1 from the start and 1 for each of the 2 frames: a wait of zero seconds still gives way
    // until the next frame instead of looping on the spot.
    EXPECT_EQ(a, 3);
    ha.stop();
    ha.stop(); // twice is harmless
    EXPECT_FALSE(ha.running());
    engine().destroy(&q.gameObject());
    frames(3, 0.02);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 4); // it ran once more in the frame of the destroy, then ended with its host
    EXPECT_FALSE(hb.running());
    // Ended routines must also leave the engine's count, whether a handle or the loss of the host
    // ended them.
    EXPECT_EQ(engine().routineCount(), 0U);
}

TEST_F(Lifecycle, AnExceptionEndsOnlyItsRoutineAndIsCounted) {
    Probe& p = probe("p");
    int n = 0;
    auto h = p.startRoutine(Throws(&n));
    frames(3, 0.02);
    EXPECT_FALSE(h.running());
    // Still 1 after 3 frames: the failed routine is not resumed again.
    EXPECT_EQ(engine().hookErrors(), 1);
    EXPECT_NE(engine().lastHookError().find("boom"), std::string::npos);
}

engine::Routine StopsItself(engine::RoutineHandle* self, int* n) {
    for (;;) {
        ++*n;
        // stop() returns into the routine it is stopping, so the coroutine's frame has to stay
        // alive until the co_await below; the routine ends there.
        if (*n == 3) self->stop();
        co_await engine::NextFrame{};
    }
}

TEST_F(Lifecycle, ARoutineCanStopItself) {
    Probe& p = probe("p");
    int n = 0;
    engine::RoutineHandle h;
    // The first run happens inside startRoutine, before h is assigned. The routine uses the handle
    // only on its third run, in the second frame, when h already refers to it.
    h = p.startRoutine(StopsItself(&h, &n));
    frames(10, 0.02);
    EXPECT_EQ(n, 3);
}

TEST_F(Lifecycle, FindByTagSeesOnlyActiveObjects) {
    engine::GameObject& a = engine().createObject("a");
    engine::GameObject& b = engine().createObject("b");
    a.setTag("barrier");
    b.setTag("barrier");
    EXPECT_EQ(engine().findAllWithTag("barrier").size(), 2U);
    a.setActive(false);
    // The inactive object was created first, so a search that ignored the active state could
    // return it here.
    EXPECT_EQ(engine().findWithTag("barrier"), &b);
    EXPECT_EQ(engine().findWithTag("nothing"), nullptr);
}

TEST_F(Lifecycle, SurvivorsKeepTheirStateAcrossSceneLoads) {
    // Declared before the engine so that it is destroyed after it: the folder lasts as long as the
    // engine that reads from it.
    testing_support::TempDir content;
    content.write("scenes/empty.json", R"({"objects": []})");
    engine::Engine e({content.path()});
    engine::GameObject& keep = e.createObject("keep");
    auto& p = keep.addComponent<Probe>();
    p.label = "keep";
    engine::GameObject& lose = e.createObject("lose");
    engine::Ref<engine::GameObject> rk(&keep), rl(&lose);
    e.dontDestroyOnLoad(keep);
    int n = 0;
    p.startRoutine(CountGameTime(&n, 0.0));
    e.loadScene("empty");
    e.frame(0.02);
    EXPECT_TRUE(rk);
    EXPECT_FALSE(rl);
    EXPECT_EQ(e.activeScene().name(), "empty");
    e.frame(0.02);
    // 1 from the start plus 1 for each of the two frames, the one after the load included.
    EXPECT_EQ(n, 3) << "routines hosted by survivors go on";
}

TEST_F(Lifecycle, TwoEnginesInOneProcessKeepTheirWorldsApart) {
    // The second engine is made after the first: objects of the first still reach their own world.
    engine::Engine other({engine().resources().root()});
    // At this point the newest engine is the other one, so anything that looked up "the latest
    // engine" instead of its object's own would show in the wrong counts below.
    engine::GameObject& a = engine().createObject("a");
    a.addComponent<engine::Rigidbody>();
    a.addComponent<engine::BoxCollider>();
    a.addComponent<engine::Canvas>();
    a.addComponent<engine::Panel>();
    auto& p = a.addComponent<Probe>();
    int n = 0;
    p.startRoutine(CountGameTime(&n, 0.0));
    EXPECT_EQ(&p.engine(), &engine());
    EXPECT_EQ(&a.engine(), &engine());
    EXPECT_EQ(engine().physics().colliderCount(), 1U);
    EXPECT_EQ(other.physics().colliderCount(), 0U);
    EXPECT_EQ(engine().routineCount(), 1U);
    EXPECT_EQ(other.routineCount(), 0U);
    EXPECT_EQ(engine().ui().drawList().size(), 1U);
    EXPECT_TRUE(other.ui().drawList().empty());

    // The reverse check: the second engine gains a collider and the first one's count stays at 1.
    engine::GameObject& b = other.createObject("b");
    b.addComponent<engine::BoxCollider>();
    EXPECT_EQ(&b.engine(), &other);
    EXPECT_EQ(other.physics().colliderCount(), 1U);
    EXPECT_EQ(engine().physics().colliderCount(), 1U);
}

/// Notes the frame count the static Time API gives during its frame hook.
class TimeProbe : public engine::Component {
public:
    std::vector<long long> seen;
    void onUpdate() override { seen.push_back(engine::Time::frameCount()); }
};

// A plain TEST without the fixture, which has an engine of its own: the last check needs none
// alive.
TEST(TimeSource, TheStaticTimeReadsTheEngineAtWorkOrElseTheNewestAlive) {
    testing_support::TempDir content;
    auto first = std::make_unique<engine::Engine>(engine::Engine::Options{content.path()});
    auto second = std::make_unique<engine::Engine>(engine::Engine::Options{content.path()});
    auto& probe = first->createObject("probe").addComponent<TimeProbe>();
    first->frame(0.02);
    first->frame(0.02);
    EXPECT_EQ(probe.seen, (std::vector<long long>{1, 2})) << "a frame reads the clock of its own engine";
    EXPECT_EQ(engine::Time::frameCount(), 0) << "between frames: the newest engine";

    // Puts the second engine's count at 1, so the 2 read after it is gone can only come from the
    // first.
    second->frame(0.02);
    second.reset();
    EXPECT_EQ(engine::Time::frameCount(), 2) << "the newest engine gone, the one before it";

    auto third = std::make_unique<engine::Engine>(engine::Engine::Options{content.path()});
    third->frame(0.02);
    first.reset(); // ends before the newer engine, which keeps its place
    EXPECT_EQ(engine::Time::frameCount(), 1);
    third.reset();
    EXPECT_THROW((void)engine::Time::frameCount(), std::logic_error) << "no engine left to read";
}

} // namespace
