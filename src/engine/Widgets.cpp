/*
 * Lays out widgets in nested rectangles, lists them in drawing order and routes pointer and key
 * input to buttons. A widget's rectangle is worked out on request from the nearest widget or
 * canvas above it, in canvas units, and UiSystem scales it to window pixels. Hit tests read the
 * draw list backwards, so the widget drawn last wins. A press is recorded under its pointer or key
 * and must be ended through that same record, which is where clicks come from. Canvases enter and
 * leave the system's list as they are enabled, disabled or destroyed.
 */
#include "engine/Widgets.h"

#include "engine/Log.h"
#include "engine/Registry.h"
#include "engine/SceneQueries.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
const glm::vec2 kDefaultReference{1080, 1920};

Rect referenceRect(glm::vec2 size) {
    return {0, 0, size.x, size.y};
}

// The rectangle a widget is laid out in: its parent widget's, or else its canvas's.
Rect parentRect(const Widget& w) {
    const GameObject& own = w.gameObject();
    // A canvas on the widget's own object comes first. The widget search then starts at the parent
    // object, because asking this object's own widget would recurse into Widget::rect() without
    // end.
    if (const Canvas* c = own.getComponent<Canvas>()) return c->rect();
    for (const GameObject* o = own.parent(); o != nullptr; o = o->parent()) {
        if (const Widget* pw = o->getComponent<Widget>()) return pw->rect();
        if (const Canvas* c = o->getComponent<Canvas>()) return c->rect();
    }
    return referenceRect(kDefaultReference);
}

float clampPercent(float v) {
    // NaN is caught first because std::clamp would hand it back unchanged.
    return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 100.0f);
}
} // namespace

// ---- Canvas ----

Rect Canvas::rect() const {
    if (inScene()) return ui().canvasRect(*this);
    return referenceRect(referenceResolution);
}

void Canvas::onEnable() {
    if (inScene()) ui().addCanvas(*this);
}

void Canvas::onDisable() {
    // Goes by the recorded listing and not by inScene(), so the canvas leaves the system that
    // really lists it.
    if (listing_.ui != nullptr) listing_.ui->removeCanvas(*this);
}

Canvas::~Canvas() {
    // The system's list holds plain pointers, so a canvas must not be destroyed while still in it.
    // After onDisable() the listing is empty and this does nothing.
    if (listing_.ui != nullptr) listing_.ui->removeCanvas(*this);
}

void Canvas::describe(FieldVisitor& v) {
    v.enumField("mode", mode, {"Screen", "World"});
    v.field("referenceResolution", referenceResolution);
    v.field("sortOrder", sortOrder);
    v.field("worldScale", worldScale);
    v.field("faceCamera", faceCamera);
}

// ---- Widget ----

Rect Widget::rect() const {
    // The anchors pick a box inside the parent as fractions of its size, and size is added to that
    // box. Example: in a parent of {0, 0, 1080, 1920}, anchors (0,0) to (1,0), size (-40,100),
    // pivot (0.5,0) and offset (0,20) give w = 1040, h = 100 and the pivot point (540,20), so the
    // result is {20, 20, 1040, 100}.
    const Rect p = parentRect(*this);
    const float boxX0 = p.x + anchorMin.x * p.w, boxX1 = p.x + anchorMax.x * p.w;
    const float boxY0 = p.y + anchorMin.y * p.h, boxY1 = p.y + anchorMax.y * p.h;
    // With equal anchors the box is empty and size is the whole extent; with spread anchors a
    // negative size insets the widget. The result stops at zero.
    const float w = std::max(0.0f, boxX1 - boxX0 + size.x);
    const float h = std::max(0.0f, boxY1 - boxY0 + size.y);
    // The pivot is used twice: as a fraction of the anchor box to find the point, then as a
    // fraction of the widget to decide which part of it sits there.
    const float pivotX = boxX0 + pivot.x * (boxX1 - boxX0) + offset.x;
    const float pivotY = boxY0 + pivot.y * (boxY1 - boxY0) + offset.y;
    return {pivotX - pivot.x * w, pivotY - pivot.y * h, w, h};
}

Canvas* Widget::canvas() const {
    return gameObject().getComponentInParent<Canvas>();
}

bool Widget::visible() const {
    if (!isActiveAndEnabled()) return false;
    const Canvas* c = canvas();
    return c != nullptr && c->isActiveAndEnabled();
}

void Widget::describe(FieldVisitor& v) {
    v.field("anchorMin", anchorMin);
    v.field("anchorMax", anchorMax);
    v.field("pivot", pivot);
    v.field("offset", offset);
    v.field("size", size);
    v.field("raycastTarget", raycastTarget);
}

void Image::describe(FieldVisitor& v) {
    Widget::describe(v);
    v.field("color", color);
    v.field("sprite", sprite);
    v.field("cornerRadius", cornerRadius);
}

void Panel::describe(FieldVisitor& v) {
    Image::describe(v);
}

void Text::describe(FieldVisitor& v) {
    Widget::describe(v);
    v.field("text", text);
    v.field("fontSize", fontSize);
    v.field("color", color);
    v.enumField("align", align, {"Left", "Center", "Right"});
    v.field("bold", bold);
}

// ---- Button ----

void Button::describe(FieldVisitor& v) {
    Image::describe(v);
    v.field("hoveredColor", hoveredColor);
    v.field("pressedColor", pressedColor);
    v.field("interactable", interactable);
    v.field("keys", keys);
    v.field("focusable", focusable);
    v.field("keyHint", keyHint);
    v.field("clickHandlers", clickHandlers);
    v.field("pressHandlers", pressHandlers);
    v.field("releaseHandlers", releaseHandlers);
}

// Resolves a binding to the first component on the target object whose registered type has the
// handler. An empty path means the root above this button. On failure it returns nullptr and fills
// why, if one was given.
Component* Button::bindingTarget(const HandlerBinding& b, std::string* why) const {
    GameObject& root = gameObject().root();
    GameObject* target = b.target.empty() ? &root : root.find(b.target);
    if (target == nullptr && !b.target.empty() && gameObject().scene() != nullptr) {
        // Scene content names its paths from the scene's roots.
        const std::size_t slash = b.target.find('/');
        // For "Menu/Panel/Start" this is "Menu", and "Panel/Start" is then looked up below that
        // root. Without a slash it is the whole path, and the root itself is the target.
        const std::string first = b.target.substr(0, slash);
        for (GameObject* r : gameObject().scene()->roots()) {
            if (r->name() != first) continue;
            target = slash == std::string::npos ? r : r->find(b.target.substr(slash + 1));
            // Roots may share a name, so one that lacks the rest of the path does not end the
            // search.
            if (target != nullptr) break;
        }
    }
    if (target == nullptr) {
        if (why) *why = "no object at that path";
        return nullptr;
    }
    const ComponentRegistry& registry = ComponentRegistry::instance();
    for (const auto& c : target->components()) {
        const ComponentType* t = registry.typeOf(*c);
        if (t != nullptr && t->handlers.contains(b.handler)) return c.get();
    }
    if (why) *why = "no component on '" + target->path() + "' has that handler";
    return nullptr;
}

void Button::callBindings(const std::vector<HandlerBinding>& bindings, const char* event) {
    if (bindings.empty()) return;
    // A handler may edit the bindings.
    const std::vector<HandlerBinding> list = bindings; // NOLINT(performance-unnecessary-copy-initialization)
    const ComponentRegistry& registry = ComponentRegistry::instance();
    for (const HandlerBinding& b : list) {
        std::string why;
        Component* c = bindingTarget(b, &why);
        if (c == nullptr) {
            // Content mistake: report it and keep the button working for the other bindings.
            log().error("button '{}': {} handler '{}' at '{}': {}", gameObject().path(), event, b.handler,
                        b.target, why);
            continue;
        }
        // bindingTarget() returned this component only after finding both its type and the handler
        // there, so neither lookup is checked again.
        const ComponentType* t = registry.typeOf(*c);
        const auto handler = t->handlers.find(b.handler)->second; // a copy: the call may reload types
        handler(*c);
    }
}

void Button::onCreate() {
    // Catch broken content early; the bindings are still resolved again at every call.
    for (const auto* list : {&clickHandlers, &pressHandlers, &releaseHandlers}) {
        for (const HandlerBinding& b : *list) {
            std::string why;
            if (bindingTarget(b, &why) == nullptr)
                log().warn("button '{}': handler '{}' at '{}' cannot be reached: {}", gameObject().path(),
                           b.handler, b.target, why);
        }
    }
}

void Button::onDisable() {
    // Drops the press without calling any handler; a later release() then returns at its first
    // check.
    pressed_ = false;
    hovered_ = false;
}

void Button::press() {
    if (pressed_ || !usable()) return;
    // Set before the handlers run, so a press() made from inside one of them returns at once.
    pressed_ = true;
    callBindings(pressHandlers, "press");
    onPress.raise();
}

void Button::release(bool click) {
    if (!pressed_) return;
    // Cleared before the handlers run, so a nested release() does nothing.
    pressed_ = false;
    // A button that became unusable while held is let go silently, with neither release nor click.
    if (!usable()) return;
    // The order is fixed: release before click, and within each the content bindings before the
    // code's subscribers.
    callBindings(releaseHandlers, "release");
    onRelease.raise();
    if (!click) return;
    callBindings(clickHandlers, "click");
    onClick.raise();
}

// ---- Progress bars ----

void ProgressBar::setValue(float v) {
    value_ = clampPercent(v);
}

void ProgressBar::describe(FieldVisitor& v) {
    Widget::describe(v);
    v.field("fillColor", fillColor);
    v.field("backgroundColor", backgroundColor);
    v.field("value", value_);
    // A value set through the visitor does not pass through setValue(), so the range is enforced
    // here as well.
    value_ = clampPercent(value_);
}

void CircularProgressBar::describe(FieldVisitor& v) {
    ProgressBar::describe(v);
    v.field("alertThreshold", alertThreshold);
    v.field("alertColor", alertColor);
    v.field("thickness", thickness);
}

// ---- UiSystem ----

void UiSystem::setScreenSize(int width, int height) {
    // At least one pixel each way keeps canvasScale() above zero, which canvasRect() divides by.
    screen_ = {std::max(1, width), std::max(1, height)};
}

float UiSystem::textPixels(const Text& text) const {
    const Canvas* c = text.canvas();
    // Only text on a screen canvas is scaled and held to the minimum; other text keeps its font
    // size as given.
    if (c == nullptr || c->mode != Canvas::Mode::Screen) return text.fontSize;
    return std::max(text.fontSize * canvasScale(*c), minTextPixels_);
}

float UiSystem::canvasScale(const Canvas& c) const {
    // A reference size of zero or less cannot be divided by, so it counts as unscaled.
    if (c.mode != Canvas::Mode::Screen || c.referenceResolution.x <= 0 || c.referenceResolution.y <= 0)
        return 1;
    // The smaller ratio makes the whole reference area fit. A 1080 x 1920 reference in a 1920 x
    // 1080 window gives min(1.78, 0.5625) = 0.5625.
    return std::min(float(screen_.x) / c.referenceResolution.x, float(screen_.y) / c.referenceResolution.y);
}

Rect UiSystem::canvasRect(const Canvas& c) const {
    if (c.mode != Canvas::Mode::Screen) return referenceRect(c.referenceResolution);
    // Dividing by the scale gives the window's size in canvas units, so the longer direction gains
    // room: at 0.5625 a 1920 x 1080 window is about 3413 x 1920 units.
    const float s = canvasScale(c);
    return {0, 0, float(screen_.x) / s, float(screen_.y) / s};
}

Rect UiSystem::screenRect(const Widget& w) const {
    const Canvas* c = w.canvas();
    // Widgets outside a screen canvas have no place in the window and get an empty rectangle.
    if (c == nullptr || c->mode != Canvas::Mode::Screen) return {};
    const float s = canvasScale(*c);
    const Rect r = w.rect();
    return {r.x * s, r.y * s, r.w * s, r.h * s};
}

void UiSystem::addCanvas(Canvas& c) {
    if (c.listing_.ui == this) return;
    // A canvas is listed by one system at a time, so it leaves the old one before joining this
    // one.
    if (c.listing_.ui != nullptr) c.listing_.ui->removeCanvas(c);
    c.listing_.ui = this;
    canvases_.push_back(&c);
    orderStale_ = true;
}

void UiSystem::removeCanvas(Canvas& c) {
    // Only the system that lists the canvas may clear its listing.
    if (c.listing_.ui != this) return;
    std::erase(canvases_, &c);
    c.listing_.ui = nullptr;
    orderStale_ = true;
}

namespace {
// Adds widgets depth first, an object before its children, so that children are drawn over their
// parents. An inactive object cuts off everything below it.
void collectWidgets(const GameObject& o, bool isCanvasRoot, std::vector<Widget*>& out) {
    if (!o.activeInHierarchy()) return;
    if (!isCanvasRoot && o.getComponent<Canvas>() != nullptr) return; // a nested canvas draws on its own
    for (const auto& c : o.components())
        if (auto* w = componentAs<Widget>(c.get()); w != nullptr && w->isActiveAndEnabled()) out.push_back(w);
    // Children are visited even where this object's own widget was left out for being disabled.
    for (const Transform* child : o.transform().children())
        collectWidgets(child->gameObject(), false, out);
}

/// Where an object stands in its scene: its root's place among the roots, then its place among
/// its siblings at every level below, so that comparing two tells depth-first order.
struct TreePlace {
    std::size_t scene = 0;
    std::size_t root = 0;
    // Sibling positions from just below the root downwards; empty for a root itself.
    std::vector<std::size_t> path;
    friend bool operator<(const TreePlace& a, const TreePlace& b) {
        if (a.scene != b.scene) return a.scene < b.scene;
        if (a.root != b.root) return a.root < b.root;
        return a.path < b.path; // a parent (a prefix) comes before its children
    }
};
} // namespace

const std::vector<Canvas*>& UiSystem::canvasesInSceneOrder() const {
    // Made again only when a canvas comes or goes or objects moved in the hierarchy.
    if (!orderStale_ && orderEpoch_ == GameObject::treeEpoch()) return ordered_;
    // Marked current before the early return below, so a list of one or no canvas is not rebuilt
    // at each call either.
    orderStale_ = false;
    orderEpoch_ = GameObject::treeEpoch();
    ordered_ = canvases_;
    if (ordered_.size() < 2) return ordered_;
    // The roots' places, found in one pass over each scene's roots.
    std::vector<const GameObject*> roots;
    // roots[i] belongs to ordered_[i]; the placing loop below relies on the matching indices.
    for (const Canvas* c : ordered_)
        roots.push_back(&c->gameObject().transform().root().gameObject());
    std::vector<std::pair<const GameObject*, std::pair<std::size_t, std::size_t>>> rootPlaces;
    // A separate copy is sorted and stripped of duplicates for the binary search, because roots
    // has to keep the canvases' order.
    std::vector<const GameObject*> wanted = roots;
    std::sort(wanted.begin(), wanted.end());
    wanted.erase(std::unique(wanted.begin(), wanted.end()), wanted.end());
    const std::vector<Scene*> scenes = scenes_->scenes();
    for (std::size_t si = 0; si < scenes.size(); ++si) {
        if (scenes[si] == nullptr) continue;
        const std::vector<GameObject*> sceneRoots = scenes[si]->roots();
        for (std::size_t ri = 0; ri < sceneRoots.size(); ++ri)
            if (std::binary_search(wanted.begin(), wanted.end(), sceneRoots[ri]))
                rootPlaces.push_back({sceneRoots[ri], {si, ri}});
    }
    // Sorted by pointer, as the lower_bound below needs.
    std::sort(rootPlaces.begin(), rootPlaces.end());
    std::vector<std::pair<TreePlace, Canvas*>> placed;
    placed.reserve(ordered_.size());
    for (std::size_t i = 0; i < ordered_.size(); ++i) {
        TreePlace place;
        auto it = std::lower_bound(rootPlaces.begin(), rootPlaces.end(), roots[i],
                                   [](const auto& e, const GameObject* key) { return e.first < key; });
        if (it != rootPlaces.end() && it->first == roots[i]) {
            place.scene = it->second.first;
            place.root = it->second.second;
        } else {
            place.scene = scenes.size(); // in no scene: after everything else
        }
        // Climbs from the canvas to its root, noting the position among the siblings at each
        // level. That yields the deepest level first, hence the reversal afterwards.
        for (const Transform* t = &ordered_[i]->gameObject().transform(); t->parent() != nullptr;
             t = t->parent()) {
            const auto& siblings = t->parent()->children();
            place.path.push_back(
                static_cast<std::size_t>(std::find(siblings.begin(), siblings.end(), t) - siblings.begin()));
        }
        std::reverse(place.path.begin(), place.path.end());
        placed.emplace_back(std::move(place), ordered_[i]);
    }
    // Stable, so canvases with equal places, such as two on one object, stay in the order they
    // were added.
    std::stable_sort(placed.begin(), placed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < placed.size(); ++i)
        ordered_[i] = placed[i].second;
    return ordered_;
}

std::vector<Widget*> UiSystem::collect(Canvas::Mode mode) const {
    std::vector<Widget*> out;
    std::vector<Canvas*> canvases;
    for (Canvas* c : canvasesInSceneOrder())
        if (c->mode == mode && c->isActiveAndEnabled()) canvases.push_back(c);
    // Scene order breaks ties in sortOrder: canvases with 0, 5, 0 are drawn first, third, second.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortOrder < b->sortOrder; });
    for (const Canvas* c : canvases) {
        // Two canvas components on one object would draw it twice.
        if (c->gameObject().getComponent<Canvas>() != c) continue;
        collectWidgets(c->gameObject(), true, out);
    }
    return out;
}

std::vector<Widget*> UiSystem::drawList() const {
    return collect(Canvas::Mode::Screen);
}

std::vector<Widget*> UiSystem::worldDrawList() const {
    return collect(Canvas::Mode::World);
}

// Front to back, the reverse of drawing, so a caller taking the first match gets the topmost
// button. Covered and non-interactable buttons are included.
std::vector<Button*> UiSystem::visibleButtons() const {
    std::vector<Button*> out;
    const std::vector<Widget*> list = drawList();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (auto* b = componentAs<Button>(*it)) out.push_back(b);
    return out;
}

namespace {
// The button that input on this topmost widget reaches: the widget, the button it sits on, or
// nothing (it blocks).
Button* buttonOf(Widget* w) {
    if (w == nullptr) return nullptr;
    auto* b = componentAs<Button>(w);
    // Lets a label or icon lying on a button pass its input up to that button.
    if (b == nullptr) b = w->gameObject().getComponentInParent<Button>();
    // A button on another canvas is not reached, so a widget of a canvas nested in a button does
    // not press it.
    if (b != nullptr && b->canvas() != w->canvas()) b = nullptr;
    // An unusable button yields nothing, and whatever lies beneath it is not tried: it still
    // blocks.
    return b != nullptr && b->usable() ? b : nullptr;
}
} // namespace

Button* UiSystem::buttonAt(glm::vec2 windowPos) const {
    return buttonOf(widgetAt(windowPos));
}

Widget* UiSystem::widgetAt(glm::vec2 windowPos) const {
    const std::vector<Widget*> list = drawList();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if ((*it)->raycastTarget && screenRect(**it).contains(windowPos)) return *it;
    return nullptr;
}

namespace {
constexpr float kUnseenAlpha = 0.01f;

// Whether the widget puts something on the screen (the painters draw nothing else).
bool drawsSomething(const Widget& w) {
    if (const auto* text = componentAs<Text>(&w))
        return text->color.a > kUnseenAlpha && text->text.find_first_not_of(" \t\n") != std::string::npos;
    // A sprite counts as drawn whatever the color's alpha is.
    if (const auto* image = componentAs<Image>(&w))
        return image->color.a > kUnseenAlpha || !image->sprite.empty();
    // The fill counts only above value zero, since an empty bar shows just its background.
    if (const auto* bar = componentAs<ProgressBar>(&w))
        return bar->backgroundColor.a > kUnseenAlpha || (bar->value() > 0 && bar->fillColor.a > kUnseenAlpha);
    return false;
}
} // namespace

// Unlike widgetAt() this ignores raycastTarget: it finds what the user sees, so that touching a
// visible label does not count as touching the scene.
Widget* UiSystem::shownAt(glm::vec2 windowPos) const {
    const std::vector<Widget*> list = drawList();
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (drawsSomething(**it) && screenRect(**it).contains(windowPos)) return *it;
    return nullptr;
}

void UiSystem::updateHover(glm::vec2 windowPos) {
    Button* now = buttonAt(windowPos);
    Button* before = hovered_.get();
    if (now == before) return;
    if (before != nullptr) before->setHovered(false);
    if (now != nullptr) now->setHovered(true);
    hovered_.reset(now);
}

void UiSystem::raiseScenePointer(ScenePointer::Phase phase, glm::vec2 windowPos) {
    // scenePointer_ holds the position where the pointer went down, and is set only while one is
    // on the scene. This check also covers scenePointerId_, which keeps its old value after the
    // pointer has gone.
    if (!scenePointer_) return;
    const ScenePointer p{phase, windowPos, *scenePointer_};
    // Cleared before the event goes out, so a handler already finds no scene pointer in progress.
    // The event carries its own copy of the start position.
    if (phase == ScenePointer::Phase::Up || phase == ScenePointer::Phase::Cancel) scenePointer_.reset();
    scenePointer.raise(p);
}

void UiSystem::pointerMove(glm::vec2 windowPos, int pointer) {
    updateHover(windowPos);
    if (pointer == scenePointerId_) raiseScenePointer(ScenePointer::Phase::Move, windowPos);
}

void UiSystem::pointerDown(glm::vec2 windowPos, int pointer) {
    focusShown_ = false; // a finger or the mouse speaks for itself
    updateHover(windowPos);
    if (Button* held = takePointerButton(pointer).get()) held->cancelPress(); // a second down without an up
    if (pointer == scenePointerId_) raiseScenePointer(ScenePointer::Phase::Cancel, windowPos);
    Widget* hit = widgetAt(windowPos);
    Button* b = buttonOf(hit);
    // A button another pointer holds stays pressed once; this pointer's up then does nothing.
    for (const auto& [id, ref] : pointerButtons_)
        if (ref.get() == b) b = nullptr;
    // Recorded before press(), so a handler that calls clear() finds this entry too. An empty
    // entry is stored when no button was hit, and pointerUp() then releases nothing.
    pointerButtons_.emplace_back(pointer, b);
    if (b != nullptr) {
        b->press();
    } else if (hit == nullptr && shownAt(windowPos) == nullptr) {
        // One pointer at a time is on the scene: the newest.
        raiseScenePointer(ScenePointer::Phase::Cancel, windowPos);
        // Has to follow the Cancel, which reports the old pointer's start and clears it, and
        // precede the Down, which would otherwise be dropped.
        scenePointer_ = windowPos;
        scenePointerId_ = pointer;
        raiseScenePointer(ScenePointer::Phase::Down, windowPos);
    }
}

// Removes the pointer's entry and hands over its button, or an empty Ref if there is none. The
// entry is gone before the caller releases the button, so handlers may change the list.
Ref<Button> UiSystem::takePointerButton(int pointer) {
    auto it = std::find_if(pointerButtons_.begin(), pointerButtons_.end(),
                           [pointer](const auto& e) { return e.first == pointer; });
    if (it == pointerButtons_.end()) return {};
    Ref<Button> ref = std::move(it->second);
    pointerButtons_.erase(it);
    return ref;
}

void UiSystem::pointerUp(glm::vec2 windowPos, int pointer) {
    updateHover(windowPos);
    // A press dragged off its button ends without a click.
    if (Button* b = takePointerButton(pointer).get()) b->release(buttonAt(windowPos) == b);
    if (pointer == scenePointerId_) raiseScenePointer(ScenePointer::Phase::Up, windowPos);
}

// Tries in turn a repeat of a held key, Enter on the focused button, the frontmost button listing
// the key, and the arrows for focus. Returns true only when a button takes the key.
bool UiSystem::keyDown(const std::string& key) {
    for (const auto& [k, ref] : keyButtons_)
        if (k == key && ref) return true; // key repeat while held
    // What is left under this key refers to a button that no longer exists; dropping it keeps one
    // entry per key.
    std::erase_if(keyButtons_, [&](const auto& e) { return e.first == key; });
    if (key == "Enter") {
        // The visible focus goes before any button that lists Enter among its keys.
        if (Button* f = focused()) {
            keyButtons_.emplace_back(key, f);
            f->press();
            return true;
        }
    }
    for (Button* b : visibleButtons()) {
        if (!b->interactable || std::find(b->keys.begin(), b->keys.end(), key) == b->keys.end()) continue;
        keyButtons_.emplace_back(key, b);
        b->press();
        return true;
    }
    if (key == "Up" || key == "Left" || key == "Down" || key == "Right") {
        moveFocus(key == "Up" || key == "Left" ? -1 : 1); // moves the focus, presses nothing
        return false;
    }
    return false;
}

bool UiSystem::keyUp(const std::string& key) {
    auto it =
        std::find_if(keyButtons_.begin(), keyButtons_.end(), [&](const auto& e) { return e.first == key; });
    if (it == keyButtons_.end()) return false;
    Ref<Button> ref = it->second;
    // Erased before release(), whose handlers may change keyButtons_.
    keyButtons_.erase(it);
    if (Button* b = ref.get()) {
        // A key has no position to drag off the button, so letting it go counts as a click.
        b->release(true);
        return true;
    }
    return false;
}

void UiSystem::clear() {
    // Raised while scenePointer_ is still set. No current position is known here, so the start
    // position stands in for it.
    if (scenePointer_) raiseScenePointer(ScenePointer::Phase::Cancel, *scenePointer_);
    for (auto& [pointer, ref] : pointerButtons_)
        if (Button* b = ref.get()) b->cancelPress();
    for (auto& [key, ref] : keyButtons_)
        if (Button* b = ref.get()) b->cancelPress();
    if (Button* b = hovered_.get()) b->setHovered(false);
    pointerButtons_.clear();
    hovered_.reset();
    keyButtons_.clear();
    focus_.reset();
    focusShown_ = false;
}

std::vector<Button*> UiSystem::reachableInReadingOrder() const {
    struct Placed {
        Button* button;
        Rect rect;
    };
    std::vector<Placed> placed;
    for (Button* b : visibleButtons()) {
        if (!b->interactable) continue;
        const Rect r = screenRect(*b);
        // Keeps a button only if input at its centre would reach it, which drops covered ones. A
        // label on top does no harm, as buttonAt() climbs from it to the button.
        if (r.w <= 0 || r.h <= 0 || buttonAt(r.center()) != b) continue;
        placed.push_back({b, r});
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.rect.y < b.rect.y; });
    std::vector<Button*> out;
    // Groups the buttons, sorted by y, into rows. With heights of 100, those at y = 0 and 40 share
    // a row (40 < 50), and one at 60 starts the next.
    for (std::size_t begin = 0; begin < placed.size();) {
        std::size_t end = begin + 1;
        float rowHeight = placed[begin].rect.h;
        while (end < placed.size() &&
               placed[end].rect.y - placed[begin].rect.y < 0.5f * std::min(rowHeight, placed[end].rect.h)) {
            // The smallest height so far sets the limit, and distances are taken from the row's
            // first button, so a staircase of buttons does not merge into one row.
            rowHeight = std::min(rowHeight, placed[end].rect.h);
            ++end;
        }
        std::stable_sort(placed.begin() + std::ptrdiff_t(begin), placed.begin() + std::ptrdiff_t(end),
                         [](const Placed& a, const Placed& b) { return a.rect.x < b.rect.x; });
        for (std::size_t i = begin; i < end; ++i)
            out.push_back(placed[i].button);
        begin = end;
    }
    return out;
}

std::vector<Button*> UiSystem::focusOrder() const {
    std::vector<Button*> order = reachableInReadingOrder();
    std::erase_if(order, [](const Button* b) { return !b->focusable; });
    return order;
}

// The focus is checked against the present screen at each call: a button that has been covered or
// hidden is not returned, though focus_ still refers to it.
Button* UiSystem::focused() const {
    Button* f = focus_.get();
    if (!focusShown_ || f == nullptr) return nullptr;
    const std::vector<Button*> order = focusOrder();
    return std::find(order.begin(), order.end(), f) != order.end() ? f : nullptr;
}

void UiSystem::moveFocus(int step) {
    const std::vector<Button*> order = focusOrder();
    if (order.empty()) {
        focusShown_ = false;
        return;
    }
    auto at = std::find(order.begin(), order.end(), focus_.get());
    // With no focus showing, the first arrow key only brings it up and step is ignored.
    if (!focusShown_ || at == order.end()) {
        // The default: what Enter reaches on this screen, else the first of the order.
        Button* enter = nullptr;
        for (Button* b : visibleButtons())
            if (b->interactable && std::find(b->keys.begin(), b->keys.end(), "Enter") != b->keys.end()) {
                enter = b;
                break;
            }
        // enter may be null or not focusable; neither is in the order, so the search ends at end()
        // and the first button is taken.
        at = std::find(order.begin(), order.end(), enter);
        focus_.reset(at != order.end() ? *at : order.front());
        focusShown_ = true;
        return;
    }
    const auto n = std::ptrdiff_t(order.size());
    // The remainder of a negative number is negative in C++, so n is added before the second one.
    // From index 0 of 3, step -1 gives (-1 + 3) % 3 = 2, the last button.
    const std::ptrdiff_t i = ((at - order.begin() + step) % n + n) % n;
    focus_.reset(order[std::size_t(i)]);
}

// Merges buttons with the same hint text into one entry, in reading order. Each button adds its
// whole key list as one item: two buttons hinted "Move" with keys A and D give one hint holding
// {A} and {D}.
std::vector<UiSystem::KeyHint> UiSystem::keyHints() const {
    std::vector<KeyHint> out;
    for (Button* b : reachableInReadingOrder()) {
        if (b->keyHint.empty() || b->keys.empty()) continue;
        auto it =
            std::find_if(out.begin(), out.end(), [&](const KeyHint& h) { return h.what == b->keyHint; });
        if (it == out.end()) it = out.insert(out.end(), KeyHint{b->keyHint, {}});
        it->keys.push_back(b->keys);
    }
    return out;
}

} // namespace engine
