#pragma once
// The widget holder of the in-game GUI: references to every widget, set in the GUI template,
// and the switch that shows or hides controls by GuiControlls value.

#include "Structure/CoreLayer/Interfaces/Controllers/GuiControllers/GuiControlls.h"

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Widgets.h"

#include <vector>

namespace Structure::CoreLayer::Models {

class GuiModel : public engine::Component {
public:
    using GuiControlls = Interfaces::Controllers::GuiControllers::GuiControlls;

    engine::Ref<engine::Button> TurnLeftBtn, TurnRightBtn, PauseBtn, ResumeBtn, StartBtn, MenuBtn;
    engine::Ref<engine::Text> CoinsText;
    engine::Ref<engine::Image> CoinsImage;
    engine::Ref<engine::GameObject> MenuPanel;
    engine::Ref<engine::Button> CloseMenuBtn, AudioBtn, MenuRestartBtn, MenuExitBtn;
    engine::Ref<engine::Button> Share, Review;
    engine::Ref<engine::Button> RestartBtn, AdReviveBtn, FreeReviveBtn, CoinsRevivBtn;
    engine::Ref<engine::Text> FailedPanelMessageText;
    engine::Ref<engine::GameObject> FailedLevelPanel;
    engine::Ref<engine::Button> ShareBtn, ReviewBtn, CloseShareReviewPanel;
    engine::Ref<engine::GameObject> ShareReviewPanel;
    engine::Ref<engine::Text> LevelText, DistanceText;
    engine::Ref<engine::GameObject> LevelCompletedPanel;
    engine::Ref<engine::Button> NextLevelBtn, AdBtnGift;
    engine::Ref<engine::GameObject> WonRewardGiftPanel;
    engine::Ref<engine::Text> WonRewardCoinsText;
    engine::Ref<engine::GameObject> AdRewardGiftPanel;
    engine::Ref<engine::Text> AdRewardCoinsText;
    engine::Ref<engine::GameObject> FreeRewardGiftPanel;
    engine::Ref<engine::Text> FreeRewardCoinsText;
    engine::Ref<engine::CircularProgressBar> GiftProgressBar;
    engine::Ref<engine::Image> GiftImage;
    engine::Ref<engine::ProgressBar> LoadingBar;
    engine::Ref<engine::GameObject> LoadingPanel;
    engine::Ref<engine::Text> YAxes, Speed;

    /// Activates the scene object of each control, in order. Unknown values are skipped, and so
    /// is DistanceText: the distance text is only ever hidden.
    void ShowControlls(const std::vector<GuiControlls>& controlls);
    /// Deactivates the scene object of each control, in order; unknown values are skipped.
    void HideControlls(const std::vector<GuiControlls>& controlls);

    /// The scene object a control switches, or nullptr for an unknown value or an unset widget.
    [[nodiscard]] engine::GameObject* controlObject(GuiControlls control) const;

    void describe(engine::FieldVisitor& v) override;

private:
    void setActive(const std::vector<GuiControlls>& controlls, bool active);
};

} // namespace Structure::CoreLayer::Models
