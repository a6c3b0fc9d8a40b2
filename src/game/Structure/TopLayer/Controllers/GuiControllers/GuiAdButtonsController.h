#pragma once
// The buttons that ask for a rewarded video (the ad revive and the finish screen's ad reward) show
// whether a video can be shown now: while the advertising service does not report the rewarded
// placement ready, a button is drawn in `WaitingColor` and its child object "Waiting" (a
// "Loading…" badge in the GUI template) shows; once the placement is ready the button gets its
// authored colour back and the badge goes. The buttons stay pressable while they wait: a request
// made then waits for the video as every request does, and a video that cannot be shown in the
// end is reported to the player by the ad controller's toast.
//
// It looks every frame (frames run while the game is paused, as it is on both screens) and only
// at buttons that are on screen.

#include "Structure/CoreLayer/Models/GuiModel.h"

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Widgets.h"

#include <array>
#include <string>

namespace Structure::TopLayer::Controllers::GuiControllers {

class GuiAdButtonsController : public engine::Component {
public:
    /// The rewarded placement at the advertising service.
    std::string RewardedPlacement = "rewardedVideo";
    engine::Color WaitingColor{0.36f, 0.39f, 0.47f, 1};
    /// The name of a button's child that shows while it waits.
    static constexpr const char* kWaitingChild = "Waiting";

    void describe(engine::FieldVisitor& v) override;
    void onUpdate() override;

    /// Whether a tap on an ad button would show a video now.
    [[nodiscard]] bool VideoReady() const;
    /// Whether this button shows that it waits.
    [[nodiscard]] bool Waiting(const engine::Button& button) const;

private:
    struct Look {
        engine::Ref<engine::Button> button;
        engine::Color authored;
        bool waiting = false;
    };
    void apply(Look& look, const engine::Ref<engine::Button>& button, bool waiting);
    std::array<Look, 2> _looks;
};

} // namespace Structure::TopLayer::Controllers::GuiControllers
