#pragma once
// The widget model: canvases, buttons, texts, images, panels and progress bars.
//
// Layout follows anchors: a widget's rectangle is placed inside its parent widget's rectangle (or
// its canvas) by anchorMin / anchorMax (0..1, origin top-left, y down), shifted by `offset` and
// grown by `size`, both in reference pixels, around `pivot`. A screen canvas maps its reference
// resolution (1080x1920 by default) onto the window: scale = min(w / refW, h / refH), and the
// canvas rectangle is the whole window in reference pixels, so edge-anchored widgets stay at the
// edges. A world canvas sits on its object in the 3D scene (health bars) and faces the camera.
//
// Layout in numbers: with the parent rectangle P, the anchor box runs from P.x + anchorMin.x * P.w
// to P.x + anchorMax.x * P.w (and so in y); the widget is (box width + size.x) wide, and the point
// `pivot` of it sits at the box's pivot point moved by `offset`. Anchors (0,0)-(1,1) with size 0
// fill the parent; anchors (1,0) with pivot (1,0) and offset (-20, 20) hang it 20 px in from the
// top-right corner. Negative results are cut to an empty rectangle.
//
// Drawing order (bottom first): screen canvases by sortOrder (ties in scene order), inside one
// canvas depth first, a parent before its children, earlier siblings before later ones. A canvas
// below another canvas is drawn on its own, by its own sortOrder.
//
// Input goes to the topmost widget under the pointer that is a raycast target. If that widget is
// a button, or lies on or below a button (a caption text), that button gets the input when it is
// interactable; any other widget (a panel, an image, a text over the button) swallows it. So a
// panel drawn over a button blocks it, and a widget with raycastTarget = false lets input through.
//
// A pointer pressed where no widget takes input and none shows anything lands on the scene behind
// the interface (the road of a driving screen). UiSystem::scenePointer follows such a pointer from
// its press to its release (or to its cancelling, when the interface forgets its input), so the
// game can read swipes and taps on the scene. A pointer pressed on any widget never reaches it,
// nor one pressed on a widget that only shows (a coin counter, a label with raycastTarget = false):
// what the player taps there is the interface, not the road. A widget shows something when it
// draws: an image or panel with some opacity or a picture, a text with something written, a
// progress bar with an opaque part; a plain layout widget or a fully transparent one does not.

#include "engine/Callback.h"
#include "engine/Fields.h"
#include "engine/Fwd.h"
#include "engine/GameObject.h"

#include <glm/glm.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class UiSystem;

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    [[nodiscard]] bool contains(glm::vec2 p) const {
        return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h;
    }
    [[nodiscard]] glm::vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

class Canvas : public Component {
public:
    static constexpr std::uint32_t kFamily = kFamilyCanvas;
    using FamilyOwner = Canvas;
    Canvas() { joinFamily(kFamily); }
    enum class Mode { Screen, World };
    Mode mode = Mode::Screen;
    glm::vec2 referenceResolution{1080, 1920};
    int sortOrder = 0;
    /// World canvases: world units per reference pixel.
    float worldScale = 0.01f;
    bool faceCamera = true;

    /// Its rectangle in reference pixels: the whole window for a screen canvas (see above, using
    /// the screen size of its engine), the reference resolution for a world canvas.
    [[nodiscard]] Rect rect() const;
    void describe(FieldVisitor& v) override;
    void onEnable() override;
    void onDisable() override;
    ~Canvas() override;

private:
    friend class UiSystem;
    /// The widget system listing this canvas while it is active and enabled (not a described
    /// field, so a clone starts unlisted).
    struct Listing {
        UiSystem* ui = nullptr;
    };
    Listing listing_;
};

class Widget : public Component {
public:
    static constexpr std::uint32_t kFamily = kFamilyWidget;
    using FamilyOwner = Widget;
    Widget() { joinFamily(kFamily); }
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 offset{0, 0};
    glm::vec2 size{100, 100};
    /// False: the widget takes no pointer input (and lets it through to what lies below).
    bool raycastTarget = true;

    /// The rectangle in reference pixels of its canvas.
    [[nodiscard]] Rect rect() const;
    /// The canvas this widget is drawn on (nearest ancestor), or nullptr.
    [[nodiscard]] Canvas* canvas() const;
    /// Active in the hierarchy and on an enabled canvas.
    [[nodiscard]] bool visible() const;

    void describe(FieldVisitor& v) override;
};

class Image : public Widget {
public:
    static constexpr std::uint32_t kFamily = kFamilyImage;
    using FamilyOwner = Image;
    Image() { joinFamily(kFamily); }
    Color color{1, 1, 1, 1};
    /// A picture resource path ("ui/coin"), drawn tinted by color; empty for a plain colour.
    std::string sprite;
    float cornerRadius = 0;
    void describe(FieldVisitor& v) override;
};

class Panel : public Image {
public:
    void describe(FieldVisitor& v) override;
};

class Text : public Widget {
public:
    static constexpr std::uint32_t kFamily = kFamilyText;
    using FamilyOwner = Text;
    Text() { joinFamily(kFamily); }
    enum class Align { Left, Center, Right };
    std::string text;
    float fontSize = 48;
    Color color{1, 1, 1, 1};
    Align align = Align::Center;
    bool bold = false;

    void setText(std::string t) { text = std::move(t); }
    void describe(FieldVisitor& v) override;
};

class Button : public Image {
public:
    static constexpr std::uint32_t kFamily = kFamilyButton;
    using FamilyOwner = Button;
    Button() { joinFamily(kFamily); }
    /// Copies the settings and content bindings; listeners added from code and the pressed /
    /// hovered state stay with the original.

    Color hoveredColor{0.9f, 0.9f, 0.9f, 1};
    Color pressedColor{0.7f, 0.7f, 0.7f, 1};
    bool interactable = true;
    /// Keyboard keys that press this button while it is visible ("Left", "Space", "Escape", ...).
    std::vector<std::string> keys;
    /// False keeps the keyboard and pad focus off it (the steering pads, whose keys steer; a
    /// backdrop that swallows input).
    bool focusable = true;
    /// What its keys do, in a word or two, for the control hint of its screen ("start", "back");
    /// empty leaves it out of the hint.
    std::string keyHint;
    /// Bindings set in content, called before the listeners added from code.
    std::vector<HandlerBinding> clickHandlers, pressHandlers, releaseHandlers;

    ActionList onClick, onPress, onRelease;

    [[nodiscard]] bool hovered() const { return hovered_; }
    [[nodiscard]] bool pressed() const { return pressed_; }

    /// What a tap does: press, release, click. press() raises the content bindings, then
    /// onPress; it does nothing on a hidden or non-interactable button or one already pressed.
    void press();
    /// Ends a press: release bindings and onRelease, then (with click) click bindings and
    /// onClick. A button that is not pressed does nothing; one that became hidden or
    /// non-interactable while pressed ends the press silently.
    void release(bool click = true);
    /// Ends a press without any event (the pointer went away, the scene changes).
    void cancelPress() { pressed_ = false; }
    void setHovered(bool h) { hovered_ = h; }
    /// Visible and interactable.
    [[nodiscard]] bool usable() const { return interactable && visible(); }

    void describe(FieldVisitor& v) override;
    void onCreate() override;
    void onDisable() override;

    /// The component a binding calls, or nullptr (with a logged reason in `why` when given). The
    /// target path is read from the button's root object ("" is the root itself); a path whose
    /// first name is a root of the button's scene is also accepted ("Canvas/LoadingBar").
    [[nodiscard]] Component* bindingTarget(const HandlerBinding& b, std::string* why = nullptr) const;

private:
    void callBindings(const std::vector<HandlerBinding>& bindings, const char* event);
    bool hovered_ = false;
    bool pressed_ = false;
};

class ProgressBar : public Widget {
public:
    static constexpr std::uint32_t kFamily = kFamilyProgressBar;
    using FamilyOwner = ProgressBar;
    ProgressBar() { joinFamily(kFamily); }
    Color fillColor{0.2f, 0.8f, 0.3f, 1};
    Color backgroundColor{0, 0, 0, 0.5f};
    [[nodiscard]] float value() const { return value_; }
    /// Clamped to 0..100.
    void setValue(float v);
    void describe(FieldVisitor& v) override;

private:
    float value_ = 0;
};

class CircularProgressBar : public ProgressBar {
public:
    /// At or above this value the bar shows its alert colour.
    int alertThreshold = 80;
    Color alertColor{1, 0.3f, 0.2f, 1};
    float thickness = 0.2f; // share of the radius
    [[nodiscard]] bool alerting() const { return value() >= float(alertThreshold); }
    void describe(FieldVisitor& v) override;
};

/// A pointer on the scene behind the interface (see above), in window pixels.
struct ScenePointer {
    enum class Phase { Down, Move, Up, Cancel };
    Phase phase = Phase::Down;
    /// Where the pointer is now.
    glm::vec2 position{0};
    /// Where it was pressed.
    glm::vec2 start{0};
};

/// The smallest label the runners let the layout draw, in device-independent pixels (points on the
/// desktop, CSS pixels in a browser): 12 reads on a phone held at arm's length.
inline constexpr float kMinTextPoints = 12;

/// Pointer and keyboard input for widgets, in window pixels.
class UiSystem {
public:
    /// The widgets of the scenes `scenes` has loaded (an engine's).
    explicit UiSystem(const SceneQueries& scenes) : scenes_(&scenes) {}
    UiSystem(const UiSystem&) = delete;
    UiSystem& operator=(const UiSystem&) = delete;

    void setScreenSize(int width, int height);
    [[nodiscard]] glm::ivec2 screenSize() const { return screen_; }
    /// The smallest text on screen canvases, in window pixels: a label laid out smaller is drawn at
    /// this size (a phone's narrow screen shrinks the reference layout). The runners set 12 device-
    /// independent pixels (CSS pixels in a browser); 0 leaves every text at its laid-out size.
    void setMinTextPixels(float pixels) { minTextPixels_ = pixels > 0 ? pixels : 0; }
    [[nodiscard]] float minTextPixels() const { return minTextPixels_; }
    /// The size a text on a screen canvas is drawn at, in window pixels (its fontSize scaled, at
    /// least minTextPixels); for a text on a world canvas its fontSize.
    [[nodiscard]] float textPixels(const Text& text) const;
    /// Reference-pixel scale of a screen canvas in this window (1 for a world canvas).
    [[nodiscard]] float canvasScale(const Canvas& c) const;
    /// A canvas's rectangle in its reference pixels (see Canvas::rect).
    [[nodiscard]] Rect canvasRect(const Canvas& c) const;
    /// The window rectangle of a widget on a screen canvas; empty for other widgets.
    [[nodiscard]] Rect screenRect(const Widget& w) const;

    /// Each pointer (a finger, the mouse) presses and releases its own button, so two fingers can
    /// hold two buttons at once. The hover follows the pointer that moved last.
    void pointerDown(glm::vec2 windowPos, int pointer = 0);
    void pointerMove(glm::vec2 windowPos, int pointer = 0);
    void pointerUp(glm::vec2 windowPos, int pointer = 0);
    /// Presses / releases the topmost visible button mapped to the key (while the focus shows,
    /// Enter presses the focused one; an arrow no button takes moves the focus); returns whether a
    /// button was pressed or released.
    bool keyDown(const std::string& key);
    bool keyUp(const std::string& key);

    /// Visible buttons of screen canvases, topmost first.
    [[nodiscard]] std::vector<Button*> visibleButtons() const;

    // Keyboard and pad focus. A screen's focus order is its usable, focusable buttons that a
    // pointer at their centre reaches (none that a panel covers), in reading order: rows top to
    // bottom (buttons whose tops lie within half a button's height share a row), left to right
    // within a row. The focus shows from the first arrow key (Up, Down; Left and Right where no
    // button takes them) until a pointer is pressed or the focused button leaves the order; while it
    // shows, Enter presses the focused button instead of the one mapped to Enter. The first arrow
    // puts it on the screen's default: the button that Enter reaches, else the first of the order.

    /// The focus order of what is on screen now.
    [[nodiscard]] std::vector<Button*> focusOrder() const;
    /// The focused button while the focus shows and the button is in the order, else nullptr.
    [[nodiscard]] Button* focused() const;
    /// Shows the focus on the default when it does not show, else moves it `step` places along
    /// the order, wrapping round.
    void moveFocus(int step);
    /// One line of a screen's control hint: the buttons that share a keyHint, in reading order, with
    /// the keys of each.
    struct KeyHint {
        std::string what;
        std::vector<std::vector<std::string>> keys; // one entry per button
    };
    /// The hints of the buttons reachable on screen now (usable, keys and a keyHint set), grouped by
    /// keyHint in reading order of their first button.
    [[nodiscard]] std::vector<KeyHint> keyHints() const;
    /// Every visible widget of screen canvases in drawing order (bottom first).
    [[nodiscard]] std::vector<Widget*> drawList() const;
    /// The same for world canvases (health bars), each widget drawn on its own canvas.
    [[nodiscard]] std::vector<Widget*> worldDrawList() const;
    /// The button that input at this window point reaches (see above), or nullptr.
    [[nodiscard]] Button* buttonAt(glm::vec2 windowPos) const;
    /// The topmost visible widget of a screen canvas that takes input at this point, or nullptr.
    [[nodiscard]] Widget* widgetAt(glm::vec2 windowPos) const;
    /// The topmost visible widget of a screen canvas that draws something at this point, whether
    /// it takes input or not; nullptr where the point shows the scene (see above).
    [[nodiscard]] Widget* shownAt(glm::vec2 windowPos) const;
    /// Whether a pointer pressed on the scene is down now.
    [[nodiscard]] bool scenePointerDown() const { return scenePointer_.has_value(); }
    /// Raised for a pointer pressed on the scene: its press, its moves, its release or cancelling.
    CallbackList<const ScenePointer&> scenePointer;
    [[nodiscard]] Button* hoveredButton() const { return hovered_.get(); }
    /// Forgets pointer and key presses (silently; a pointer on the scene is cancelled) and the
    /// hover.
    void clear();

    /// Canvases tell the widget system when they become active and enabled, and when they stop.
    void addCanvas(Canvas& c);
    void removeCanvas(Canvas& c);

private:
    [[nodiscard]] std::vector<Widget*> collect(Canvas::Mode mode) const;
    void updateHover(glm::vec2 windowPos);
    void raiseScenePointer(ScenePointer::Phase phase, glm::vec2 windowPos);
    std::optional<glm::vec2> scenePointer_; // where the pointer on the scene was pressed
    int scenePointerId_ = 0;                // and which pointer it is
    const SceneQueries* scenes_;
    [[nodiscard]] const std::vector<Canvas*>& canvasesInSceneOrder() const;
    // The canvases that are active and enabled, so a look-up walks only what lies under them
    // instead of every object of every scene.
    std::vector<Canvas*> canvases_;
    mutable std::vector<Canvas*> ordered_; // canvases_ in scene order (scenes, roots, depth first)
    mutable bool orderStale_ = true;
    mutable std::uint64_t orderEpoch_ = 0; // GameObject::treeEpoch() when ordered_ was made
    glm::ivec2 screen_{540, 960};
    float minTextPixels_ = 0;
    /// The button each pointer that is down pressed (none when it went down elsewhere).
    std::vector<std::pair<int, Ref<Button>>> pointerButtons_;
    /// Removes the pointer's entry and returns the button it held.
    Ref<Button> takePointerButton(int pointer);
    Ref<Button> hovered_;
    std::vector<std::pair<std::string, Ref<Button>>> keyButtons_;
    /// Usable visible buttons that input at their centre reaches, in reading order.
    [[nodiscard]] std::vector<Button*> reachableInReadingOrder() const;
    Ref<Button> focus_;
    bool focusShown_ = false;
};

} // namespace engine
