#include "EngineFixture.h"

#include "engine/Engine.h"
#include "engine/Registry.h"
#include "engine/Widgets.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using engine::Button;
using engine::Canvas;
using engine::GameObject;
using engine::Rect;
using engine::Widget;

std::vector<std::string>& journal() {
    static std::vector<std::string> j;
    return j;
}

/// A content-bindable receiver that writes its handler calls into the journal.
class Receiver : public engine::Component {
public:
    std::string label = "receiver";
    void describe(engine::FieldVisitor& v) override { v.field("label", label); }
    void Pressed() { journal().push_back(label + ".Pressed"); }
    void Released() { journal().push_back(label + ".Released"); }
    void Clicked() { journal().push_back(label + ".Clicked"); }
};
const engine::ComponentRegistration<Receiver> kReceiver{
    "WidgetsTestReceiver",
    {{"Pressed", &Receiver::Pressed}, {"Released", &Receiver::Released}, {"Clicked", &Receiver::Clicked}}};

class Widgets : public testing_support::EngineFixture {
protected:
    void SetUp() override {
        journal().clear();
        engine().ui().setScreenSize(540, 960); // half the reference resolution
    }

    Canvas& canvas(const std::string& name, int sortOrder = 0) {
        auto& c = engine().createObject(name).addComponent<Canvas>();
        c.sortOrder = sortOrder;
        return c;
    }
    template <class W = Widget>
    W& widget(const std::string& name, GameObject& parent, Rect r) {
        GameObject& o = engine().createObject(name);
        o.transform().setParent(&parent.transform());
        auto& w = o.addComponent<W>();
        // Placed by its top-left corner in reference pixels.
        w.anchorMin = w.anchorMax = {0, 0};
        w.pivot = {0, 0};
        w.offset = {r.x, r.y};
        w.size = {r.w, r.h};
        return w;
    }
    /// Window pixels for a reference-pixel point on a 540x960 window.
    static glm::vec2 at(float refX, float refY) { return {refX * 0.5f, refY * 0.5f}; }
    std::string hit(glm::vec2 p) {
        Button* b = engine().ui().buttonAt(p);
        return b ? b->gameObject().name() : "-";
    }
    static void listen(Button& b) {
        const std::string n = b.gameObject().name();
        b.onPress += engine::Action::lambda([n] { journal().push_back(n + ".press"); });
        b.onRelease += engine::Action::lambda([n] { journal().push_back(n + ".release"); });
        b.onClick += engine::Action::lambda([n] { journal().push_back(n + ".click"); });
    }
};

void expectRect(const Rect& got, const Rect& want) {
    EXPECT_NEAR(got.x, want.x, 1e-3f);
    EXPECT_NEAR(got.y, want.y, 1e-3f);
    EXPECT_NEAR(got.w, want.w, 1e-3f);
    EXPECT_NEAR(got.h, want.h, 1e-3f);
}

TEST_F(Widgets, AnchorsPivotAndOffsetPlaceTheRectangleOnTwoScreens) {
    struct Case {
        const char* what;
        glm::vec2 anchorMin, anchorMax, pivot, offset, size;
        Rect onReferenceAspect; // 540x960: the canvas is 1080x1920 reference pixels
        Rect onTallScreen;      // 1080x2340: scale 1, the canvas is 1080x2340
    };
    const std::vector<Case> cases = {
        {"centred",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {100, 100},
         {490, 910, 100, 100},
         {490, 1120, 100, 100}},
        {"stretched", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {0, 0, 1080, 1920}, {0, 0, 1080, 2340}},
        {"inset 20",
         {0, 0},
         {1, 1},
         {.5f, .5f},
         {0, 0},
         {-40, -40},
         {20, 20, 1040, 1880},
         {20, 20, 1040, 2300}},
        {"top right",
         {1, 0},
         {1, 0},
         {1, 0},
         {-20, 20},
         {200, 100},
         {860, 20, 200, 100},
         {860, 20, 200, 100}},
        {"bottom left",
         {0, 1},
         {0, 1},
         {0, 1},
         {30, -40},
         {300, 150},
         {30, 1730, 300, 150},
         {30, 2150, 300, 150}},
        {"bottom strip",
         {0, 1},
         {1, 1},
         {.5f, 1},
         {0, 0},
         {0, 200},
         {0, 1720, 1080, 200},
         {0, 2140, 1080, 200}},
        {"off-centre pivot",
         {.5f, .5f},
         {.5f, .5f},
         {0, 1},
         {10, 0},
         {100, 50},
         {550, 910, 100, 50},
         {550, 1120, 100, 50}},
        {"negative width cut",
         {.5f, .5f},
         {.5f, .5f},
         {.5f, .5f},
         {0, 0},
         {-50, 10},
         {540, 955, 0, 10},
         {540, 1165, 0, 10}},
    };
    Canvas& c = canvas("Canvas");
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        GameObject& o = engine().createObject(k.what);
        o.transform().setParent(&c.transform());
        auto& w = o.addComponent<Widget>();
        w.anchorMin = k.anchorMin;
        w.anchorMax = k.anchorMax;
        w.pivot = k.pivot;
        w.offset = k.offset;
        w.size = k.size;

        engine().ui().setScreenSize(540, 960);
        expectRect(w.rect(), k.onReferenceAspect);
        const Rect win = engine().ui().screenRect(w);
        expectRect(win, {k.onReferenceAspect.x / 2, k.onReferenceAspect.y / 2, k.onReferenceAspect.w / 2,
                         k.onReferenceAspect.h / 2});

        engine().ui().setScreenSize(1080, 2340);
        expectRect(w.rect(), k.onTallScreen);
        expectRect(engine().ui().screenRect(w), k.onTallScreen);
    }
}

TEST_F(Widgets, ChildrenAreLaidOutInTheirParentWidget) {
    Canvas& c = canvas("Canvas");
    GameObject& panelObject = engine().createObject("Panel");
    panelObject.transform().setParent(&c.transform());
    auto& panel = panelObject.addComponent<engine::Panel>();
    panel.anchorMin = panel.anchorMax = panel.pivot = {1, 0};
    panel.offset = {-20, 20};
    panel.size = {200, 100};
    // A plain object between the two does not count as a parent widget.
    GameObject& group = engine().createObject("Group");
    group.transform().setParent(&panelObject.transform());
    GameObject& childObject = engine().createObject("Child");
    childObject.transform().setParent(&group.transform());
    auto& child = childObject.addComponent<Widget>();
    child.anchorMin = {0, 0};
    child.anchorMax = {1, 1};
    child.size = {-20, -20};
    expectRect(child.rect(), {870, 30, 180, 80});
    EXPECT_EQ(child.canvas(), &c);
}

TEST_F(Widgets, InputReachesTheTopmostButtonUnlessSomethingCoversIt) {
    Canvas& low = canvas("Low", 0);
    Canvas& high = canvas("High", 5);
    Canvas& lowLater = canvas("LowLater", 0);

    // Two overlapping buttons: the later sibling is on top.
    widget<Button>("First", low.gameObject(), {0, 0, 400, 400});
    Button& second = widget<Button>("Second", low.gameObject(), {200, 0, 400, 400});
    // A child button over its parent; its caption passes input on to it.
    Button& parent = widget<Button>("Parent", low.gameObject(), {0, 600, 400, 400});
    Button& child = widget<Button>("Child", parent.gameObject(), {50, 50, 100, 100});
    widget<engine::Text>("Caption", child.gameObject(), {0, 0, 100, 100});
    // A higher canvas created earlier still lies above a later canvas of lower order.
    widget<Button>("Above", high.gameObject(), {700, 0, 300, 300});
    widget<Button>("Below", lowLater.gameObject(), {700, 0, 300, 300});
    // A panel over a button blocks it; a pass-through one does not.
    widget<Button>("Covered", low.gameObject(), {0, 1200, 300, 300});
    widget<engine::Panel>("Cover", low.gameObject(), {0, 1200, 150, 300});
    widget<engine::Panel>("Glass", low.gameObject(), {150, 1200, 150, 300}).raycastTarget = false;
    // A non-interactable button blocks too, and nothing else.
    widget<Button>("Under", low.gameObject(), {600, 1200, 300, 300});
    widget<Button>("Locked", low.gameObject(), {600, 1200, 300, 300}).interactable = false;

    EXPECT_EQ(hit(at(100, 100)), "First");
    EXPECT_EQ(hit(at(300, 100)), "Second");
    EXPECT_EQ(hit(at(500, 100)), "Second");
    EXPECT_EQ(hit(at(10, 610)), "Parent");
    EXPECT_EQ(hit(at(60, 660)), "Child") << "through its caption text";
    EXPECT_EQ(hit(at(800, 100)), "Above");
    EXPECT_EQ(hit(at(50, 1300)), "-") << "the cover swallows the tap";
    EXPECT_EQ(hit(at(200, 1300)), "Covered") << "through the glass";
    EXPECT_EQ(hit(at(700, 1300)), "-");
    EXPECT_EQ(hit(at(1000, 1900)), "-") << "empty canvas";

    // Hidden things take no input: an inactive button, a disabled canvas.
    second.gameObject().setActive(false);
    EXPECT_EQ(hit(at(500, 100)), "-");
    EXPECT_EQ(hit(at(300, 100)), "First");
    high.setEnabled(false);
    EXPECT_EQ(hit(at(800, 100)), "Below");

    // The draw list runs bottom first and keeps children after their parents.
    const std::vector<Widget*> draw = engine().ui().drawList();
    std::vector<std::string> names;
    for (Widget* w : draw)
        names.push_back(w->gameObject().name());
    EXPECT_EQ(names, (std::vector<std::string>{"First", "Parent", "Child", "Caption", "Covered", "Cover",
                                               "Glass", "Under", "Locked", "Below"}));
}

TEST_F(Widgets, PointerPressReleaseAndClickFollowThePointer) {
    Canvas& c = canvas("Canvas");
    Button& a = widget<Button>("A", c.gameObject(), {0, 0, 200, 200});
    Button& b = widget<Button>("B", c.gameObject(), {400, 0, 200, 200});
    listen(a);
    listen(b);

    engine().ui().pointerMove(at(100, 100));
    EXPECT_TRUE(a.hovered());
    engine().ui().pointerDown(at(100, 100));
    EXPECT_TRUE(a.pressed());
    engine().ui().pointerUp(at(150, 150));
    engine().ui().pointerDown(at(100, 100));
    engine().ui().pointerMove(at(500, 100)); // dragged off: released without a click
    EXPECT_FALSE(a.hovered());
    EXPECT_TRUE(b.hovered());
    engine().ui().pointerUp(at(500, 100));
    EXPECT_FALSE(a.pressed());
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"A.press", "A.release", "A.click", "A.press", "A.release"}));

    // Queued input arrives in the first phase of the frame.
    journal().clear();
    engine().queueInput({engine::InputKind::PointerDown, at(450, 50), {}});
    engine().queueInput({engine::InputKind::PointerUp, at(450, 50), {}});
    engine().frame(0.02);
    EXPECT_EQ(journal(), (std::vector<std::string>{"B.press", "B.release", "B.click"}));
}

// A pointer pressed where no widget takes input is followed on the scene from its press to its
// release; one pressed on a button or on a blocking panel never is, wherever it goes afterwards.
TEST_F(Widgets, APointerPressedOnTheSceneIsFollowedUntilItsRelease) {
    Canvas& c = canvas("Canvas");
    listen(widget<Button>("Pad", c.gameObject(), {0, 1600, 400, 300}));
    widget<engine::Panel>("Bar", c.gameObject(), {0, 0, 1080, 200});
    // A layout panel that draws nothing and takes no input, and a label over the scene that shows
    // but takes no input either (a coin counter).
    auto& glass = widget<engine::Panel>("Glass", c.gameObject(), {0, 800, 1080, 200});
    glass.raycastTarget = false;
    glass.color.a = 0;
    auto& label = widget<engine::Text>("Label", c.gameObject(), {0, 1200, 1080, 200});
    label.raycastTarget = false;
    label.text = "12";

    std::vector<std::string> seen;
    engine().ui().scenePointer +=
        engine::Callback<const engine::ScenePointer&>::lambda([&](const engine::ScenePointer& p) {
            static const char* const kPhase[] = {"down", "move", "up", "cancel"};
            seen.push_back(std::string(kPhase[int(p.phase)]) + " " + std::to_string(int(p.position.x)) + "," +
                           std::to_string(int(p.position.y)) + " from " + std::to_string(int(p.start.x)));
        });
    auto& ui = engine().ui();
    EXPECT_EQ(ui.widgetAt(at(500, 900)), nullptr) << "through the glass";
    ui.pointerDown(at(500, 900));
    EXPECT_TRUE(ui.scenePointerDown());
    ui.pointerMove(at(300, 880));
    ui.pointerMove(at(100, 1700)); // over the pad: still the scene's pointer, the pad stays up
    ui.pointerUp(at(100, 1700));
    EXPECT_FALSE(ui.scenePointerDown());
    EXPECT_EQ(seen, (std::vector<std::string>{"down 250,450 from 250", "move 150,440 from 250",
                                              "move 50,850 from 250", "up 50,850 from 250"}));
    EXPECT_TRUE(journal().empty());

    // Presses on the pad or on the bar belong to the interface.
    seen.clear();
    ui.pointerDown(at(100, 1700));
    ui.pointerMove(at(600, 1000));
    ui.pointerUp(at(600, 1000));
    ui.pointerDown(at(500, 100));
    ui.pointerMove(at(500, 900));
    ui.pointerUp(at(500, 900));
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(journal(), (std::vector<std::string>{"Pad.press", "Pad.release"}));

    // The label is the interface: pressed there the pointer is nobody's, though nothing takes it.
    EXPECT_EQ(ui.widgetAt(at(500, 1300)), nullptr);
    EXPECT_EQ(ui.shownAt(at(500, 1300)), &label);
    ui.pointerDown(at(500, 1300));
    EXPECT_FALSE(ui.scenePointerDown());
    ui.pointerMove(at(100, 1300));
    ui.pointerUp(at(100, 1300));
    EXPECT_TRUE(seen.empty());
    // Emptied, or faded out, it shows nothing and the scene is behind it again.
    for (const bool faded : {false, true}) {
        label.text = faded ? "12" : " ";
        label.color.a = faded ? 0.0f : 1.0f;
        EXPECT_EQ(ui.shownAt(at(500, 1300)), nullptr);
        ui.pointerDown(at(500, 1300));
        EXPECT_TRUE(ui.scenePointerDown());
        ui.pointerUp(at(500, 1300));
    }
    seen.clear();

    // A second press without a release, and forgetting the input, cancel the pointer.
    ui.pointerDown(at(500, 900));
    ui.pointerDown(at(600, 900));
    ui.clear();
    EXPECT_EQ(seen, (std::vector<std::string>{"down 250,450 from 250", "cancel 300,450 from 250",
                                              "down 300,450 from 300", "cancel 300,450 from 300"}));
    EXPECT_FALSE(ui.scenePointerDown());
}

TEST_F(Widgets, EachFingerHoldsItsOwnButton) {
    Canvas& c = canvas("Canvas");
    Button& left = widget<Button>("L", c.gameObject(), {0, 0, 200, 200});
    Button& right = widget<Button>("R", c.gameObject(), {400, 0, 200, 200});
    listen(left);
    listen(right);
    using engine::InputKind;

    // Both pads held at once, released in the order they were pressed.
    engine().queueInput({InputKind::PointerDown, at(100, 100), {}, 1});
    engine().queueInput({InputKind::PointerDown, at(500, 100), {}, 2});
    engine().frame(0.02);
    EXPECT_TRUE(left.pressed());
    EXPECT_TRUE(right.pressed());
    engine().queueInput({InputKind::PointerUp, at(100, 100), {}, 1});
    engine().frame(0.02);
    EXPECT_FALSE(left.pressed());
    EXPECT_TRUE(right.pressed()) << "the other finger still holds its button";
    engine().queueInput({InputKind::PointerUp, at(500, 100), {}, 2});
    engine().frame(0.02);
    EXPECT_EQ(journal(), (std::vector<std::string>{"L.press", "R.press", "L.release", "L.click", "R.release",
                                                   "R.click"}));

    // Two fingers on one button press it once; a finger's second down (its up was lost) ends the
    // first press silently; clear() lets go of every finger.
    journal().clear();
    engine().ui().pointerDown(at(100, 100), 3);
    engine().ui().pointerDown(at(150, 150), 4);
    engine().ui().pointerUp(at(150, 150), 4);
    EXPECT_TRUE(left.pressed());
    engine().ui().pointerDown(at(500, 100), 3);
    EXPECT_FALSE(left.pressed());
    engine().ui().pointerDown(at(100, 100), 5);
    engine().ui().clear();
    EXPECT_FALSE(left.pressed());
    EXPECT_FALSE(right.pressed());
    engine().ui().pointerUp(at(500, 100), 3); // after clear: nothing
    EXPECT_EQ(journal(), (std::vector<std::string>{"L.press", "R.press", "L.press"}))
        << "silent ends: no release, no click";

    // One finger swipes the scene while another presses a button: neither disturbs the other.
    journal().clear();
    std::vector<int> phases;
    engine().ui().scenePointer += engine::Callback<const engine::ScenePointer&>::lambda(
        [&](const engine::ScenePointer& p) { phases.push_back(int(p.phase)); });
    engine().ui().pointerDown(at(900, 1000), 6);
    engine().ui().pointerDown(at(100, 100), 7);
    engine().ui().pointerMove(at(950, 1000), 6);
    engine().ui().pointerMove(at(120, 100), 7); // not the scene's finger
    engine().ui().pointerUp(at(100, 100), 7);
    EXPECT_TRUE(engine().ui().scenePointerDown());
    engine().ui().pointerUp(at(950, 1000), 6);
    using Phase = engine::ScenePointer::Phase;
    EXPECT_EQ(phases, (std::vector<int>{int(Phase::Down), int(Phase::Move), int(Phase::Up)}));
    EXPECT_EQ(journal(), (std::vector<std::string>{"L.press", "L.release", "L.click"}));
}

TEST_F(Widgets, KeysPressTheTopmostVisibleButtonListingThem) {
    Canvas& c = canvas("Canvas");
    Button& start = widget<Button>("Start", c.gameObject(), {0, 0, 100, 100});
    Button& resume = widget<Button>("Resume", c.gameObject(), {0, 200, 100, 100});
    Button& left = widget<Button>("Left", c.gameObject(), {0, 400, 100, 100});
    start.keys = {"Space", "Enter"};
    resume.keys = {"Space"};
    left.keys = {"Left"};
    for (Button* b : {&start, &resume, &left})
        listen(*b);

    resume.gameObject().setActive(false);
    EXPECT_TRUE(engine().ui().keyDown("Space"));
    EXPECT_TRUE(engine().ui().keyDown("Space")) << "key repeat";
    EXPECT_TRUE(engine().ui().keyUp("Space"));
    resume.gameObject().setActive(true); // now the later, upper one
    EXPECT_TRUE(engine().ui().keyDown("Space"));
    EXPECT_TRUE(engine().ui().keyUp("Space"));
    EXPECT_FALSE(engine().ui().keyDown("Escape"));
    EXPECT_FALSE(engine().ui().keyUp("Escape"));
    EXPECT_EQ(journal(), (std::vector<std::string>{"Start.press", "Start.release", "Start.click",
                                                   "Resume.press", "Resume.release", "Resume.click"}));

    // A held steering button hidden mid-press lets go silently.
    journal().clear();
    EXPECT_TRUE(engine().ui().keyDown("Left"));
    EXPECT_TRUE(left.pressed());
    left.gameObject().setActive(false);
    EXPECT_FALSE(left.pressed());
    engine().ui().keyUp("Left");
    left.gameObject().setActive(true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"Left.press"}));
    left.interactable = false;
    EXPECT_FALSE(engine().ui().keyDown("Left"));
}

TEST_F(Widgets, ContentBindingsRunBeforeCodeListenersInPressReleaseClickOrder) {
    // A template-like tree: Root (receiver) / Canvas / Panel / Go (button), Root / Logic (receiver).
    GameObject& root = engine().createObject("Root");
    auto& rootReceiver = root.addComponent<Receiver>();
    rootReceiver.label = "root";
    GameObject& logic = engine().createObject("Logic");
    logic.transform().setParent(&root.transform());
    logic.addComponent<Receiver>().label = "logic";
    GameObject& canvasObject = engine().createObject("Canvas");
    canvasObject.transform().setParent(&root.transform());
    canvasObject.addComponent<Canvas>();
    GameObject& panel = engine().createObject("Panel");
    panel.transform().setParent(&canvasObject.transform());
    Button& go = widget<Button>("Go", panel, {0, 0, 100, 100});
    listen(go);
    go.pressHandlers = {{"Logic", "Pressed"}};
    go.releaseHandlers = {{"", "Released"}, {"Root/Logic", "Released"}}; // the root; the scene-rooted form
    go.clickHandlers = {{"Nowhere", "Clicked"}, {"Logic", "NoSuchHandler"}, {"Logic", "Clicked"}};

    go.press();
    go.press(); // already down: nothing
    go.release(true);
    EXPECT_EQ(journal(),
              (std::vector<std::string>{"logic.Pressed", "Go.press", "root.Released", "logic.Released",
                                        "Go.release", "logic.Clicked", "Go.click"}))
        << "broken bindings are skipped, the rest still run";

    journal().clear();
    go.press();
    go.release(false);
    go.release(true); // not pressed any more
    EXPECT_EQ(journal(), (std::vector<std::string>{"logic.Pressed", "Go.press", "root.Released",
                                                   "logic.Released", "Go.release"}));

    // The fixture's tap goes through the same path; a clone keeps the bindings, not the listeners.
    journal().clear();
    GameObject& copy = engine().instantiate(root);
    Button* copiedGo = copy.find("Canvas/Panel/Go")->getComponent<Button>();
    copiedGo->press();
    copiedGo->release(true);
    EXPECT_EQ(journal(), (std::vector<std::string>{"logic.Pressed", "root.Released", "logic.Released",
                                                   "logic.Clicked"}));
    EXPECT_EQ(copiedGo->bindingTarget({"", "Released"}), copy.getComponent<Receiver>())
        << "bound to its own tree";

    // Hidden or not interactable: no events at all.
    journal().clear();
    go.interactable = false;
    go.press();
    go.interactable = true;
    go.press();
    canvasObject.getComponent<Canvas>()->setEnabled(false);
    go.release(true);
    EXPECT_FALSE(go.pressed());
    EXPECT_EQ(journal(), (std::vector<std::string>{"logic.Pressed", "Go.press"}));
}

TEST_F(Widgets, SceneContentBindsButtonsAndClampsBarsOnLoad) {
    engine().loadSceneText(R"({ "objects": [
        { "name": "Logic", "components": [ { "type": "WidgetsTestReceiver" } ] },
        { "name": "Canvas", "components": [ { "type": "Canvas", "mode": "Screen", "sortOrder": 2 } ],
          "children": [
            { "name": "Play", "components": [ { "type": "Button", "anchorMin": [0, 0], "anchorMax": [1, 1],
                "size": [0, 0], "keys": ["Enter"],
                "clickHandlers": [ { "target": "Logic", "handler": "Clicked" } ],
                "pressHandlers": [ { "target": "Canvas/Play", "handler": "Pressed" } ] } ],
              "children": [ { "name": "Caption", "components": [
                { "type": "Text", "text": "Go", "align": "Right", "anchorMin": [0, 0], "anchorMax": [1, 1] } ] } ] },
            { "name": "Bar", "components": [ { "type": "ProgressBar", "value": 250 } ] },
            { "name": "Ring", "components": [ { "type": "CircularProgressBar", "value": -3,
                "alertThreshold": 54 } ] } ] },
        { "name": "Health", "components": [ { "type": "Canvas", "mode": "World" } ],
          "children": [ { "name": "Fill", "components": [ { "type": "Image", "color": "#ff0000" } ] } ] } ] })");
    EXPECT_EQ(engine().find("Bar")->getComponent<engine::ProgressBar>()->value(), 100);
    EXPECT_EQ(engine().find("Ring")->getComponent<engine::CircularProgressBar>()->value(), 0);
    EXPECT_EQ(engine().find("Caption")->getComponent<engine::Text>()->align, engine::Text::Align::Right);
    EXPECT_EQ(engine().find("Health")->getComponent<Canvas>()->mode, Canvas::Mode::World);

    // "Canvas/Play" has no Receiver: that binding is reported and skipped.
    EXPECT_TRUE(engine().ui().keyDown("Enter"));
    EXPECT_TRUE(engine().ui().keyUp("Enter"));
    engine().ui().pointerDown({50, 50}); // through the caption; the bars sit in the middle
    engine().ui().pointerUp({50, 50});
    EXPECT_EQ(journal(), (std::vector<std::string>{"receiver.Clicked", "receiver.Clicked"}));

    ASSERT_EQ(engine().ui().worldDrawList().size(), 1u);
    EXPECT_EQ(engine().ui().worldDrawList()[0]->gameObject().name(), "Fill");
    EXPECT_EQ(engine().ui().drawList().size(), 4u);
}

TEST_F(Widgets, ProgressBarsClampTheirValue) {
    Canvas& c = canvas("Canvas");
    auto& bar = widget<engine::ProgressBar>("Bar", c.gameObject(), {0, 0, 100, 10});
    struct Case {
        float in, out;
    };
    for (const Case k : {Case{-5, 0}, Case{0, 0}, Case{42.5f, 42.5f}, Case{100, 100}, Case{150, 100},
                         Case{std::numeric_limits<float>::quiet_NaN(), 0},
                         Case{std::numeric_limits<float>::infinity(), 100}}) {
        bar.setValue(k.in);
        EXPECT_EQ(bar.value(), k.out) << "in " << k.in;
    }
    auto& ring = widget<engine::CircularProgressBar>("Ring", c.gameObject(), {0, 0, 100, 100});
    ring.alertThreshold = 54;
    ring.setValue(53.9f);
    EXPECT_FALSE(ring.alerting());
    ring.setValue(54);
    EXPECT_TRUE(ring.alerting());
    ring.setValue(1000);
    EXPECT_EQ(ring.value(), 100);
}

} // namespace

namespace {

std::vector<std::string> names(const std::vector<Widget*>& list) {
    std::vector<std::string> out;
    for (const Widget* w : list)
        out.push_back(w->gameObject().name());
    return out;
}

// The draw list is kept from the canvases that are active and enabled; its order must stay sort
// order, then scene order (scenes, roots, depth first), whatever order canvases come and go in.
TEST_F(Widgets, DrawOrderIsSortOrderThenSceneOrderWhicheverWayCanvasesComeAndGo) {
    Canvas& a = canvas("A");
    widget("a", a.gameObject(), {0, 0, 10, 10});
    Canvas& b = canvas("B");
    widget<Button>("b", b.gameObject(), {0, 0, 10, 10});
    Canvas& c = canvas("C", -1);
    widget("c", c.gameObject(), {0, 0, 10, 10});
    GameObject& d = engine().createObject("D");
    GameObject& eObject = engine().createObject("E");
    eObject.transform().setParent(&d.transform());
    Canvas& e = eObject.addComponent<Canvas>();
    widget<Button>("e", e.gameObject(), {0, 0, 10, 10});
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(engine().ui().drawList()), (Names{"c", "a", "b", "e"}));

    // Coming back later does not move a canvas to the end.
    a.setEnabled(false);
    EXPECT_EQ(names(engine().ui().drawList()), (Names{"c", "b", "e"}));
    a.setEnabled(true);
    b.gameObject().setActive(false);
    b.gameObject().setActive(true);
    EXPECT_EQ(names(engine().ui().drawList()), (Names{"c", "a", "b", "e"}));

    // Moving in the hierarchy does.
    a.transform().setParent(&d.transform());
    EXPECT_EQ(names(engine().ui().drawList()), (Names{"c", "b", "e", "a"}));
    c.sortOrder = 5;
    EXPECT_EQ(names(engine().ui().drawList()), (Names{"b", "e", "a", "c"}));
    engine().dontDestroyOnLoad(eObject); // takes D along: the persistent scene draws first
    EXPECT_EQ(names(engine().ui().drawList()), (Names{"e", "a", "b", "c"}));

    // Buttons topmost first; a copy of a canvas is a canvas of its own.
    std::vector<std::string> buttons;
    for (Button* button : engine().ui().visibleButtons())
        buttons.push_back(button->gameObject().name());
    EXPECT_EQ(buttons, (Names{"b", "e"}));
    engine().instantiate(b.gameObject(), {0, 0, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(names(engine().ui().drawList()), (Names{"e", "a", "b", "b", "c"}));
    engine().destroy(&b.gameObject());
    engine().frame(1.0 / 60);
    EXPECT_EQ(names(engine().ui().drawList()), (Names{"e", "a", "b", "c"}));
}

/// A class of the game's own built on an engine widget.
class GameText : public engine::Text {};

// Look-ups of the engine's own classes test a family bit instead of casting; everything else must
// still find exactly what a cast finds.
TEST_F(Widgets, LookUpsFindEngineClassesTheirBasesAndNothingElse) {
    GameObject& o = engine().createObject("o");
    auto& button = o.addComponent<Button>();
    auto& text = o.addComponent<engine::Text>();
    auto& gameText = o.addComponent<GameText>();
    EXPECT_EQ(o.getComponent<Button>(), &button);
    EXPECT_EQ(o.getComponent<engine::Image>(), &button);
    EXPECT_EQ(o.getComponent<Widget>(), &button);
    EXPECT_EQ(o.getComponent<engine::Text>(), &text);
    EXPECT_EQ(o.getComponent<GameText>(), &gameText); // the plain Text before it is not one
    EXPECT_EQ(o.getComponent<engine::Panel>(), nullptr);
    EXPECT_EQ(o.getComponent<Canvas>(), nullptr);
    EXPECT_EQ(o.getComponents<Widget>().size(), 3u);
    // A clone keeps its families.
    GameObject& plain = engine().createObject("plain");
    plain.addComponent<Button>();
    plain.addComponent<engine::Text>();
    GameObject& copy = engine().instantiate(plain, {0, 0, 0}, glm::quat(1, 0, 0, 0));
    EXPECT_NE(copy.getComponent<Button>(), nullptr);
    EXPECT_EQ(copy.getComponent<engine::Image>(), copy.getComponent<Button>());
    EXPECT_NE(copy.getComponent<engine::Text>(), nullptr);
    EXPECT_EQ(copy.getComponents<Widget>().size(), 2u);
}

} // namespace
