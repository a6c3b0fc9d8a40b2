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
// Input goes to the topmost active, interactable button under the pointer: canvases by sortOrder,
// then later objects over earlier ones, children over parents.

#include "engine/Callback.h"
#include "engine/Fields.h"
#include "engine/GameObject.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace engine {

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    [[nodiscard]] bool contains(glm::vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
    [[nodiscard]] glm::vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
};

class Canvas : public Component {
public:
    enum class Mode { Screen, World };
    Mode mode = Mode::Screen;
    glm::vec2 referenceResolution{1080, 1920};
    int sortOrder = 0;
    /// World canvases: world units per reference pixel.
    float worldScale = 0.01f;
    bool faceCamera = true;

    void describe(FieldVisitor& v) override;
};

class Widget : public Component {
public:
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
    Color hoveredColor{0.9f, 0.9f, 0.9f, 1};
    Color pressedColor{0.7f, 0.7f, 0.7f, 1};
    bool interactable = true;
    /// Keyboard keys that press this button while it is visible ("Left", "Space", "Escape", ...).
    std::vector<std::string> keys;
    /// Bindings set in content, called before the listeners added from code.
    std::vector<HandlerBinding> clickHandlers, pressHandlers, releaseHandlers;

    ActionList onClick, onPress, onRelease;

    [[nodiscard]] bool hovered() const { return hovered_; }
    [[nodiscard]] bool pressed() const { return pressed_; }

    /// What a tap does: press, release, click.
    void press();
    void release(bool click = true);
    void setHovered(bool h) { hovered_ = h; }

    void describe(FieldVisitor& v) override;
    void onCreate() override;
    void onDisable() override;

private:
    void callBindings(const std::vector<HandlerBinding>& bindings);
    bool hovered_ = false;
    bool pressed_ = false;
};

class ProgressBar : public Widget {
public:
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
    void describe(FieldVisitor& v) override;
};

/// Pointer and keyboard input for widgets, in window pixels.
class UiSystem {
public:
    void setScreenSize(int width, int height);
    [[nodiscard]] glm::ivec2 screenSize() const { return screen_; }
    /// Reference-pixel scale of a screen canvas in this window.
    [[nodiscard]] float canvasScale(const Canvas& c) const;
    /// The window rectangle of a widget on a screen canvas.
    [[nodiscard]] Rect screenRect(const Widget& w) const;

    void pointerDown(glm::vec2 windowPos);
    void pointerMove(glm::vec2 windowPos);
    void pointerUp(glm::vec2 windowPos);
    /// Presses / releases the topmost visible button mapped to the key; returns whether one was.
    bool keyDown(const std::string& key);
    bool keyUp(const std::string& key);

    /// Visible buttons of screen canvases, topmost first.
    [[nodiscard]] std::vector<Button*> visibleButtons() const;
    /// Every visible widget of screen canvases in drawing order (bottom first).
    [[nodiscard]] std::vector<Widget*> drawList() const;
    [[nodiscard]] Button* buttonAt(glm::vec2 windowPos) const;
    void clear();

private:
    glm::ivec2 screen_{540, 960};
    Ref<Button> pointerButton_;
    std::vector<std::pair<std::string, Ref<Button>>> keyButtons_;
};

} // namespace engine
