#pragma once
// One screen state of the in-game GUI.

namespace Structure::CoreLayer::Interfaces::Controllers::GuiControllers {

class IGuiMainController;

class IState {
public:
    virtual ~IState() = default;

    /// Gives the state the controller it works on.
    virtual void SetContext(IGuiMainController* context) = 0;
    /// Enters the state: shows and hides its controls and joins the button lists that lead out
    /// of it. A second call on a state already entered does nothing.
    virtual void Start() = 0;
    /// Leaves the state, taking its button callbacks out of their lists.
    virtual void FinishState() = 0;
};

} // namespace Structure::CoreLayer::Interfaces::Controllers::GuiControllers
