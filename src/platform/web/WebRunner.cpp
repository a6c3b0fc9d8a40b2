#include "platform/web/WebRunner.h"

#include "engine/Log.h"
#include "engine/Physics.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/Renderer.h"
#include "platform/openal/OpenAlAudioBackend.h"
#include "platform/services/ControlHints.h"
#include "platform/services/RunnerSupport.h"
#include "platform/services/ToastOverlay.h"

#include <emscripten.h>
#include <emscripten/html5.h>
#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

// ---- the page's side (JavaScript in this module's scope) ----
// clang-format off

// Waits for the browser's next animation frame, or for the page to be hidden or shown again (a
// hidden page gets no animation frames, and the frame after hiding is the one that pauses).
// In the page's "fast" and "bench" modes, and with `soon` set, frames follow each other as fast as
// the page lets them.
EM_ASYNC_JS(void, roadblitz_wait_frame, (int soon), {
    await new Promise(function(resolve) {
        var done = false;
        function go() {
            if (done) return;
            done = true;
            document.removeEventListener('visibilitychange', go);
            resolve();
        }
        document.addEventListener('visibilitychange', go);
        if ((soon || Module['roadblitzMode']) && !document.hidden) {
            var channel = new MessageChannel();
            channel.port1.onmessage = go;
            channel.port2.postMessage(0);
        } else {
            requestAnimationFrame(go);
        }
    });
});

// The page's run mode: 0 normal (real time, a frame per animation frame), 1 "fast" (fixed 1/60 s
// steps back to back, drawing only when the browser is about to show a frame: tests), 2 "bench"
// (fixed steps back to back, every frame drawn and finished: benchmarks).
EM_JS(int, roadblitz_mode, (), {
    var mode = Module['roadblitzMode'];
    return mode === 'fast' ? 1 : mode === 'bench' ? 2 : 0;
});

// Whether the browser showed a frame since the last call (fast mode draws only then).
EM_JS(int, roadblitz_take_present, (), {
    if (Module['roadblitzPresentDue'] === undefined) {
        Module['roadblitzPresentDue'] = true;
        (function tick() {
            Module['roadblitzPresentDue'] = true;
            requestAnimationFrame(tick);
        })();
    }
    var due = Module['roadblitzPresentDue'];
    Module['roadblitzPresentDue'] = false;
    return due ? 1 : 0;
});

// Browsers start a page's sound suspended until the player's first gesture, and only some events
// count as one: a finger lifting (touchend, pointerup), a click, a key, a mouse button; a finger
// landing (touchstart) does not. The OpenAL library tries once, on the first touchstart, key or
// mouse press, so on a phone its one try comes too early and the sound would stay suspended;
// suspended sound keeps its clock still, and the car, which waits for the engine-start sound to
// end, would never drive. Each gesture event resumes the sound while it is suspended (the page
// being hidden suspends it on purpose, and showing it again resumes it). The page's test hook
// reads the state through Module.roadblitzAudioState().
EM_JS(void, roadblitz_watch_audio_unlock, (), {
    function audioContext() {
        return (typeof AL !== 'undefined' && AL.currentCtx) ? AL.currentCtx.audioCtx : null;
    }
    Module['roadblitzAudioState'] = function() {
        var c = audioContext();
        return c ? c.state : 'none';
    };
    function unlock() {
        var c = audioContext();
        if (!c || document.hidden || (c.state !== 'suspended' && c.state !== 'interrupted')) return;
        c.resume().catch(function(e) { console.warn('roadblitz: the sound did not start yet: ' + e); });
    }
    ['touchend', 'pointerup', 'click', 'keydown', 'mousedown'].forEach(function(type) {
        document.addEventListener(type, unlock, true);
    });
});

// Flushes the files the game wrote since the last flush to IndexedDB (see storage.pre.js); `now`
// even within the pause after a failed write (the page is going).
EM_JS(void, roadblitz_flush_storage, (int now), {
    if (Module['roadblitzStorage']) Module['roadblitzStorage'].flush(now !== 0);
});

// What the storage did since the last call, as JSON in `buffer` (cut to `size` bytes); 0 when
// nothing happened.
EM_JS(int, roadblitz_storage_news, (char* buffer, int size), {
    var s = Module['roadblitzStorage'];
    var news = s ? s.takeNews() : null;
    if (!news) return 0;
    if (news.reason.length > 300) news.reason = news.reason.substring(0, 300);
    stringToUTF8(JSON.stringify(news), buffer, size);
    return 1;
});

EM_JS(void, roadblitz_page_status, (const char* kind, const char* text), {
    if (Module['roadblitzStatus']) Module['roadblitzStatus'](UTF8ToString(kind), UTF8ToString(text));
});

EM_JS(int, roadblitz_open_link, (const char* url), {
    var w = window.open(UTF8ToString(url), '_blank', 'noopener');
    return w ? 1 : 0;
});

// A browser without a motor simply does not buzz (the player's setting is the game's, in the save).
EM_JS(void, roadblitz_vibrate, (int milliseconds), {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
});

// The connected gamepads of the standard layout, up to `count`, into `out`: per pad its index
// (-1: no pad in that place), the held buttons (bit 0 A, 1 B, 2 X, 3 Y, 4 Start, 5 d-pad left,
// 6 d-pad right) and the left stick's x in 1/32767.
EM_JS(void, roadblitz_read_pads, (int* out, int count), {
    var pads = [];
    try { pads = navigator.getGamepads ? Array.from(navigator.getGamepads() || []) : []; } catch (e) {}
    var at = 0;
    for (var i = 0; i < pads.length && at < count; i++) {
        var p = pads[i];
        if (!p || p.connected === false) continue;
        var held = function(b) { var x = p.buttons && p.buttons[b]; return x && (x.pressed || x.value > 0.5) ? 1 : 0; };
        var bits = held(0) | held(1) << 1 | held(2) << 2 | held(3) << 3 | held(9) << 4 | held(14) << 5 | held(15) << 6;
        var x = p.axes && p.axes.length > 0 ? Number(p.axes[0]) || 0 : 0;
        HEAP32[(out >> 2) + at * 3] = p.index;
        HEAP32[(out >> 2) + at * 3 + 1] = bits;
        HEAP32[(out >> 2) + at * 3 + 2] = Math.round(Math.max(-1, Math.min(1, x)) * 32767);
        at++;
    }
    for (; at < count; at++) HEAP32[(out >> 2) + at * 3] = -1;
});

EM_JS(int, roadblitz_copy_text, (const char* text), {
    if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
    navigator.clipboard.writeText(UTF8ToString(text)).catch(function(e) {
        console.warn('roadblitz: the clipboard refused the text: ' + e);
    });
    return 1;
});
// clang-format on

namespace platform::web {
namespace {

using engine::InputEvent;
using engine::InputKind;

constexpr const char* kCanvas = "#canvas";
/// Mouse events are pointer 0; a finger with the browser's touch identifier n is pointer n + 1.
constexpr int kMousePointer = 0;

class BrowserClipboard : public engine::IClipboard {
public:
    bool setText(const std::string& text) override { return roadblitz_copy_text(text.c_str()) != 0; }
};

class BrowserLinks : public engine::IWebLinkOpener {
public:
    bool open(const std::string& url) override { return roadblitz_open_link(url.c_str()) != 0; }
};

class SettingHaptics : public engine::IHaptics {
public:
    explicit SettingHaptics(std::function<bool()> on) : on_(std::move(on)) {}
    void vibrate(int milliseconds) override {
        if (!on_ || on_()) roadblitz_vibrate(milliseconds);
    }

private:
    std::function<bool()> on_;
};

/// The browser's gamepads as keys, as platform::sdl::Gamepads maps SDL's: polled once a frame
/// (the Gamepad API has no button events), each change a key press or release.
class BrowserPads {
public:
    /// True when a pad was used in this frame (a button pressed, the stick pushed).
    bool poll(engine::Engine& engine) {
        bool used = false;
        std::array<int, kPads * 3> raw{};
        roadblitz_read_pads(raw.data(), kPads);
        std::array<Pad, kPads> now{};
        for (int i = 0; i < kPads; ++i) {
            const int index = raw[std::size_t(i) * 3];
            if (index < 0) continue;
            Pad& p = now[std::size_t(i)];
            p.index = index;
            p.buttons = raw[std::size_t(i) * 3 + 1];
            const Pad* before = find(index);
            // The stick with the desktop's dead zone and hysteresis.
            const int x = raw[std::size_t(i) * 3 + 2];
            p.stick = before != nullptr ? before->stick : 0;
            if (x <= -services::kStickPress)
                p.stick = -1;
            else if (x >= services::kStickPress)
                p.stick = 1;
            else if (std::abs(x) < services::kStickRelease)
                p.stick = 0;
            const int was = before != nullptr ? before->buttons : 0;
            for (const auto& [bit, name] : kKeys)
                if (((p.buttons ^ was) & bit) != 0) key(engine, (p.buttons & bit) != 0, name);
            if ((p.buttons & ~was) != 0 || (p.stick != 0 && (before == nullptr || before->stick != p.stick)))
                used = true;
        }
        // A pad unplugged lets go of its buttons.
        for (const Pad& old : pads_) {
            if (old.index < 0) continue;
            const bool still =
                std::any_of(now.begin(), now.end(), [&](const Pad& p) { return p.index == old.index; });
            if (!still)
                for (const auto& [bit, name] : kKeys)
                    if ((old.buttons & bit) != 0) key(engine, false, name);
        }
        pads_ = now;
        bool left = false;
        bool right = false;
        for (const Pad& p : pads_) {
            if (p.index < 0) continue;
            left = left || (p.buttons & kLeft) != 0 || p.stick < 0;
            right = right || (p.buttons & kRight) != 0 || p.stick > 0;
        }
        if (left != leftHeld_) key(engine, left, "Left");
        if (right != rightHeld_) key(engine, right, "Right");
        leftHeld_ = left;
        rightHeld_ = right;
        return used;
    }

private:
    static constexpr int kPads = 4;
    static constexpr int kLeft = 1 << 5;
    static constexpr int kRight = 1 << 6;
    static constexpr std::array<std::pair<int, const char*>, 5> kKeys{{
        {1 << 0, "Enter"},
        {1 << 1, "Escape"},
        {1 << 2, "R"}, // the wreck panel's restart
        {1 << 3, "Y"}, // the start screen's daily road
        {1 << 4, "Escape"},
    }};
    struct Pad {
        int index = -1;
        int buttons = 0;
        int stick = 0;
    };
    static void key(engine::Engine& engine, bool down, const char* name) {
        engine.queueInput(engine::InputEvent{down ? InputKind::KeyDown : InputKind::KeyUp, {0, 0}, name});
    }
    [[nodiscard]] const Pad* find(int index) const {
        for (const Pad& p : pads_)
            if (p.index == index) return &p;
        return nullptr;
    }
    std::array<Pad, kPads> pads_{};
    bool leftHeld_ = false;
    bool rightHeld_ = false;
};

/// The name a key goes by in content (see platform/sdl/Input.h), from the browser's key code.
std::string keyName(const EmscriptenKeyboardEvent& e) {
    const std::string code = e.code;
    if (code == "ArrowLeft") return "Left";
    if (code == "ArrowRight") return "Right";
    if (code == "ArrowUp") return "Up";
    if (code == "ArrowDown") return "Down";
    if (code == "Space" || code == "Escape" || code == "Backspace" || code == "Tab") return code;
    if (code == "Enter" || code == "NumpadEnter") return "Enter";
    if (code.size() == 4 && code.starts_with("Key")) return code.substr(3);
    if (code.size() == 6 && code.starts_with("Digit")) return code.substr(5);
    return "";
}

/// What the runner shares with the browser's event callbacks.
struct Session {
    engine::Engine* engine = nullptr;
    std::function<void()> onSuspend;
    glm::ivec2 drawable{0, 0}; // the canvas element's pixels, once fitCanvas set them
    glm::vec2 cssSize{540, 960};
    const WebOptions* options = nullptr;
    /// The device the player used last, for the control hints: a pad's show while it plays (keys
    /// show none: the back gesture comes as the Escape key on a phone).
    services::InputDevice lastUsed = services::InputDevice::None;
    /// The page is visible and has the focus; losing either pauses once.
    bool active = true;
    bool visible = true;
    bool focused = true;

    [[nodiscard]] glm::vec2 toDrawable(double cssX, double cssY) const {
        if (cssSize.x <= 0 || cssSize.y <= 0) return {float(cssX), float(cssY)};
        return {float(cssX) * float(drawable.x) / cssSize.x, float(cssY) * float(drawable.y) / cssSize.y};
    }
    void pointer(InputKind kind, glm::vec2 at, int id) { engine->queueInput(InputEvent{kind, at, {}, id}); }
    /// What the game holds only in memory goes to its files, and the files to IndexedDB.
    void suspend() {
        if (onSuspend) {
            try {
                onSuspend();
            } catch (const std::exception& e) {
                engine::log().error("saving before the page goes failed: {}", e.what());
            }
        }
        roadblitz_flush_storage(1);
    }
    void updateActive() {
        const bool now = visible && focused;
        if (now == active) return;
        active = now;
        if (!now) {
            if (!visible) suspend();
            services::sendFocusLost(*engine);
        }
        if (auto* al = openal::openAlOf(*engine)) al->pauseDevice(!visible);
    }
};

Session* session = nullptr; // the running session, for the test hook below

EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* data) {
    auto& s = *static_cast<Session*>(data);
    if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) s.lastUsed = services::InputDevice::Pointer;
    const glm::vec2 at = s.toDrawable(e->targetX, e->targetY);
    switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
        if (e->button == 0) s.pointer(InputKind::PointerDown, at, kMousePointer);
        break;
    case EMSCRIPTEN_EVENT_MOUSEUP:
        if (e->button == 0) s.pointer(InputKind::PointerUp, at, kMousePointer);
        break;
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
        s.pointer(InputKind::PointerMove, at, kMousePointer);
        break;
    case EMSCRIPTEN_EVENT_MOUSELEAVE:
        // Off the canvas nothing is hovered any more.
        s.pointer(InputKind::PointerMove, services::kPointerNowhere, kMousePointer);
        break;
    default:
        return EM_FALSE;
    }
    return EM_TRUE;
}

EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* data) {
    auto& s = *static_cast<Session*>(data);
    if (type == EMSCRIPTEN_EVENT_TOUCHSTART) s.lastUsed = services::InputDevice::Pointer;
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        if (t.isChanged == 0) continue;
        const int id = int(t.identifier) + 1;
        const glm::vec2 at = s.toDrawable(double(t.targetX), double(t.targetY));
        switch (type) {
        case EMSCRIPTEN_EVENT_TOUCHSTART:
            s.pointer(InputKind::PointerDown, at, id);
            break;
        case EMSCRIPTEN_EVENT_TOUCHMOVE:
            s.pointer(InputKind::PointerMove, at, id);
            break;
        case EMSCRIPTEN_EVENT_TOUCHEND:
            s.pointer(InputKind::PointerUp, at, id);
            break;
        case EMSCRIPTEN_EVENT_TOUCHCANCEL:
            // The system took the finger: its press ends without a click.
            s.pointer(InputKind::PointerUp, services::kPointerNowhere, id);
            break;
        default:
            break;
        }
    }
    return EM_TRUE; // no mouse events made up from the touch, no scrolling or zooming
}

EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* e, void* data) {
    auto& s = *static_cast<Session*>(data);
    std::string name = keyName(*e);
    if (name.empty() || e->ctrlKey || e->metaKey || e->altKey) return EM_FALSE; // the browser's own keys
    if (type == EMSCRIPTEN_EVENT_KEYDOWN) s.lastUsed = services::InputDevice::None;
    if (e->repeat == 0)
        s.engine->queueInput(
            InputEvent{type == EMSCRIPTEN_EVENT_KEYDOWN ? InputKind::KeyDown : InputKind::KeyUp,
                       {0, 0},
                       std::move(name)});
    return EM_TRUE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* data) {
    auto& s = *static_cast<Session*>(data);
    s.visible = e->hidden == 0;
    s.updateActive();
    return EM_FALSE;
}

const char* onBeforeUnload(int, const void*, void* data) {
    static_cast<Session*>(data)->suspend();
    return nullptr; // no question to the player
}

EM_BOOL onFocus(int type, const EmscriptenFocusEvent*, void* data) {
    auto& s = *static_cast<Session*>(data);
    s.focused = type == EMSCRIPTEN_EVENT_FOCUS;
    s.updateActive();
    return EM_FALSE;
}

void listen(Session& s) {
    emscripten_set_mousedown_callback(kCanvas, &s, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(kCanvas, &s, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(kCanvas, &s, EM_TRUE, onMouse);
    emscripten_set_mouseleave_callback(kCanvas, &s, EM_TRUE, onMouse);
    emscripten_set_touchstart_callback(kCanvas, &s, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, &s, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(kCanvas, &s, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, &s, EM_TRUE, onTouch);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &s, EM_TRUE, onKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &s, EM_TRUE, onKey);
    emscripten_set_visibilitychange_callback(&s, EM_FALSE, onVisibility);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &s, EM_FALSE, onFocus);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &s, EM_FALSE, onFocus);
    emscripten_set_beforeunload_callback(&s, onBeforeUnload);
}

/// Sizes the canvas's pixels to its size on the page at the device pixel ratio.
void fitCanvas(Session& s) {
    double cssW = 0;
    double cssH = 0;
    if (emscripten_get_element_css_size(kCanvas, &cssW, &cssH) != EMSCRIPTEN_RESULT_SUCCESS) return;
    const double ratio = std::max(emscripten_get_device_pixel_ratio(), 0.5);
    const glm::ivec2 want{std::max(1, int(cssW * ratio + 0.5)), std::max(1, int(cssH * ratio + 0.5))};
    s.cssSize = {float(cssW), float(cssH)};
    if (want != s.drawable) {
        emscripten_set_canvas_element_size(kCanvas, want.x, want.y);
        s.drawable = want;
    }
}

/// Lets go of the browser's events and of the test hook's session however runWeb leaves.
struct Unlisten {
    Unlisten() = default;
    Unlisten(const Unlisten&) = delete;
    Unlisten& operator=(const Unlisten&) = delete;
    ~Unlisten() {
        session = nullptr;
        emscripten_html5_remove_all_event_listeners();
    }
};

/// Hands what the storage did to the game.
void tellStorage(const WebOptions& options) {
    char text[1024] = {};
    if (roadblitz_storage_news(text, int(sizeof text)) == 0) return;
    const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
    if (!options.onStorage || !j.is_object()) return;
    WebOptions::StorageNews news;
    news.failed = j.value("failed", 0);
    news.written = j.value("written", 0);
    news.reason = j.value("reason", std::string());
    news.persistRefused = j.value("persistRefused", false);
    try {
        options.onStorage(news);
    } catch (const std::exception& e) {
        engine::log().error("the storage's news could not be handed on: {}", e.what());
    }
}

} // namespace

bool installWebAudio(engine::Engine& engine) {
    if (openal::openAlOf(engine) != nullptr) return true;
    if (roadblitz_mode() != 0) {
        // Fast and bench frames follow each other many times quicker than real time, while Web
        // Audio plays in real time: a sound the game waits for (the engine starting before the car
        // drives) would take thousands of frames. The silent backend keeps the game's own time,
        // as in the headless build.
        engine::log().info("sound is off in the page's fast and bench modes (voices keep the game's time)");
        return false;
    }
    if (!openal::installOpenAl(engine, "Web Audio")) return false;
    roadblitz_watch_audio_unlock();
    return true;
}

int runWeb(engine::Engine& engine, const WebOptions& options) {
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.antialias = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = emscripten_webgl_create_context(kCanvas, &attributes);
    if (context <= 0) {
        engine::log().error("this browser gives no WebGL 2 context (error {})", int(context));
        roadblitz_page_status("error", "This browser cannot show the game: it has no WebGL 2.");
        return 1;
    }
    emscripten_webgl_make_context_current(context);

    Session s;
    s.engine = &engine;
    s.onSuspend = options.onSuspend;
    s.options = &options;
    fitCanvas(s);
    std::unique_ptr<gl::Renderer> renderer;
    try {
        gl::loadGl();
        const char* version = reinterpret_cast<const char*>(gl::gl.GetString(GL_VERSION));
        engine::log().info("WebGL: {}", version != nullptr ? version : "?");
        renderer = std::make_unique<gl::Renderer>(gl::GlDialect::Es30, engine.resources().root());
    } catch (const std::exception& e) {
        engine::log().error("cannot start the renderer: {}", e.what());
        roadblitz_page_status("error", (std::string("The game cannot start: ") + e.what()).c_str());
        emscripten_webgl_destroy_context(context);
        return 1;
    }

    const services::LentServices lent(engine, std::make_shared<BrowserClipboard>(),
                                      std::make_shared<BrowserLinks>());
    engine.services().haptics = std::make_shared<SettingHaptics>(options.vibration);
    installWebAudio(engine);
    services::ToastOverlay& toast = lent.toast();
    const Unlisten unlistenAtEnd;
    session = &s;
    listen(s);

    gl::Overlays overlays;
    overlays.toast = &toast;
    const int mode = roadblitz_mode();
    // The quick scene's frames (the boot scene's loading bar, which fills by game time) follow each
    // other without waiting for the display, in real time, drawn only when the browser shows one:
    // the bar fills at its own pace, not at one step per frame the display shows.
    bool quick = false;
    engine.renderHook = [&] {
        if ((mode == 1 || quick) && roadblitz_take_present() == 0) return; // not shown: not drawn
        renderer->render(engine, s.drawable, overlays);
        if (mode == 2) gl::gl.Finish(); // the frame's drawing counts in its time
    };

    BrowserPads pads;
    const bool fixedStep = options.frames > 0 || mode != 0;
    services::FrameMeter meter;
    double last = emscripten_get_now();
    const double start = last;
    bool announced = false;
    for (long long frame = 0; options.frames == 0 || frame < options.frames; ++frame) {
        quick = mode == 0 && !options.quickScene.empty() && engine.activeScene().name() == options.quickScene;
        roadblitz_wait_frame(quick ? 1 : 0);
        const double now = emscripten_get_now();
        const double measured = (now - last) / 1000.0;
        last = now;
        meter.add(measured);
        const double step = fixedStep ? 1.0 / 60 : measured;

        fitCanvas(s);
        if (pads.poll(engine)) s.lastUsed = services::InputDevice::Pad;
        overlays.controlsHint = services::controlHint(engine.ui(), s.lastUsed);
        engine.ui().setScreenSize(s.drawable.x, s.drawable.y);
        // No label below 12 CSS pixels: a phone's narrow page shrinks the reference layout.
        engine.ui().setMinTextPixels(engine::kMinTextPoints *
                                     (s.cssSize.x > 0 ? float(s.drawable.x) / s.cssSize.x : 1.0f));
        toast.advance(step);
        overlays.frameStats = options.showFps ? meter.text() : std::string();
        engine.frame(step);
        roadblitz_flush_storage(0);
        tellStorage(options);
        if (!announced) {
            // The first frame is drawn and input is taken from here on.
            announced = true;
            roadblitz_page_status("ready", "");
            if (!options.importNews.empty()) roadblitz_page_status("import", options.importNews.c_str());
        }
        if (engine.services().quitRequested) break;
    }
    if (options.frames > 0) {
        const double seconds = (emscripten_get_now() - start) / 1000.0;
        nlohmann::json line{{"event", "frames"},
                            {"frames", options.frames},
                            {"seconds", seconds},
                            {"fps", seconds > 0 ? options.frames / seconds : 0.0}};
        roadblitz_page_status("done", line.dump().c_str());
    }
    renderer.reset(); // GL objects go before their context
    emscripten_webgl_destroy_context(context);
    return 0;
}

namespace {
class WebRunner final : public services::IRunner {
public:
    [[nodiscard]] bool showsGame() const override { return true; }
    [[nodiscard]] bool canQuit() const override { return false; }
    [[nodiscard]] bool reportsToConsole() const override { return true; }
    [[nodiscard]] bool takesWaitingImport() const override { return true; }
    void installAudio(engine::Engine& engine) const override { installWebAudio(engine); }
    [[nodiscard]] std::unique_ptr<services::IVirtualPad> openVirtualPad() const override { return nullptr; }
    int run(engine::Engine& engine, const services::RunOptions& options) const override {
        WebOptions w;
        w.showFps = options.showFps;
        w.frames = options.frames;
        w.onSuspend = options.onSuspend;
        if (options.onStorage)
            w.onStorage = [onStorage = options.onStorage](const WebOptions::StorageNews& news) {
                onStorage(news.failed, news.written, news.reason);
            };
        w.quickScene = options.quickScene;
        w.vibration = options.vibration;
        w.setVibration = options.setVibration;
        w.exportSave = options.exportSave;
        w.importNews = options.importNews;
        return runWeb(engine, w);
    }
};
} // namespace

const services::IRunner& webRunner() {
    static const WebRunner runner;
    return runner;
}

} // namespace platform::web

/// The page's test hook: what is on the screen now, as JSON (the widgets' rectangles in the
/// canvas's CSS pixels). Empty before the first frame.
extern "C" EMSCRIPTEN_KEEPALIVE const char* roadblitz_probe() {
    static std::string text;
    using platform::web::session;
    if (session == nullptr) return "";
    engine::Engine& engine = *session->engine;
    const glm::vec2 toCss{session->drawable.x > 0 ? session->cssSize.x / float(session->drawable.x) : 1.0f,
                          session->drawable.y > 0 ? session->cssSize.y / float(session->drawable.y) : 1.0f};
    nlohmann::json state;
    state["frame"] = engine.clock().frameCount;
    state["scene"] = engine.activeScene().name();
    state["gameTime"] = engine.clock().gameTime;
    state["timeScale"] = engine.clock().timeScale;
    state["active"] = session->active;
    state["canvas"] = {{"css", {session->cssSize.x, session->cssSize.y}},
                       {"pixels", {session->drawable.x, session->drawable.y}}};
    if (engine::GameObject* car = engine.findWithTag("playerCar")) {
        const glm::vec3 p = car->transform().position();
        state["car"] = {{"x", p.x}, {"y", p.y}, {"z", p.z}};
        if (auto* body = car->getComponent<engine::Rigidbody>()) state["car"]["speed"] = body->velocity.z;
    }
    nlohmann::json buttons = nlohmann::json::array();
    for (engine::Button* b : engine.ui().visibleButtons()) {
        const engine::Rect r = engine.ui().screenRect(*b);
        buttons.push_back({{"name", b->gameObject().name()},
                           {"x", r.x * toCss.x},
                           {"y", r.y * toCss.y},
                           {"w", r.w * toCss.x},
                           {"h", r.h * toCss.y},
                           {"interactable", b->interactable},
                           {"pressed", b->pressed()}});
    }
    state["buttons"] = std::move(buttons);
    nlohmann::json texts = nlohmann::json::object();
    // Each shown label's size on screen, in CSS pixels (the height its font is drawn at).
    nlohmann::json textSizes = nlohmann::json::array();
    for (engine::Widget* w : engine.ui().drawList())
        if (auto* t = dynamic_cast<engine::Text*>(w)) {
            texts[t->gameObject().name()] = t->text;
            if (!t->text.empty() && t->color.a > 0)
                textSizes.push_back({{"name", t->gameObject().name()},
                                     {"text", t->text},
                                     {"css", engine.ui().textPixels(*t) * toCss.y}});
        }
    state["texts"] = std::move(texts);
    state["textSizes"] = std::move(textSizes);
    text = state.dump();
    return text.c_str();
}

namespace {
/// The answer handed to the page: kept until the next call.
const char* answer(std::string text) {
    static std::string kept;
    kept = std::move(text);
    return kept.c_str();
}
} // namespace

/// The page's menu: the player's vibration setting (1 on, 0 off).
extern "C" EMSCRIPTEN_KEEPALIVE int roadblitz_vibration() {
    using platform::web::session;
    if (session == nullptr || !session->options->vibration) return 1;
    try {
        return session->options->vibration() ? 1 : 0;
    } catch (const std::exception& e) {
        engine::log().error("the vibration setting could not be read: {}", e.what());
        return 1;
    }
}

/// Turns the vibration on (1) or off (0); 1 when it was kept in the save.
extern "C" EMSCRIPTEN_KEEPALIVE int roadblitz_set_vibration(int on) {
    using platform::web::session;
    if (session == nullptr || !session->options->setVibration) return 0;
    try {
        return session->options->setVibration(on != 0) ? 1 : 0;
    } catch (const std::exception& e) {
        engine::log().error("the vibration setting could not be kept: {}", e.what());
        return 0;
    }
}

/// Writes a copy of the save for the page to download: JSON {"file": path} or {"error": why}.
extern "C" EMSCRIPTEN_KEEPALIVE const char* roadblitz_export_save() {
    using platform::web::session;
    constexpr const char* kFile = "/tmp/roadblitz-save.db";
    nlohmann::json j;
    if (session == nullptr || !session->options->exportSave) {
        j["error"] = "this page cannot export the saved game";
    } else {
        std::string problem;
        try {
            problem = session->options->exportSave(kFile);
        } catch (const std::exception& e) {
            problem = e.what();
        }
        if (problem.empty())
            j["file"] = kFile;
        else
            j["error"] = problem;
    }
    return answer(j.dump());
}
