#pragma once
// What the seven screen states share: the controller they work on and whether they are entered.
//
// States are plain objects, held by shared pointers in the GUI main controller. They join button
// lists with (this, &State::handler) callbacks; being Trackable, a state that is gone is skipped by
// any list that still holds one of its callbacks.

#include "Structure/CoreLayer/Interfaces/Controllers/GuiControllers/IGuiMainController.h"
#include "Structure/CoreLayer/Interfaces/Controllers/GuiControllers/IState.h"

#include "engine/Trackable.h"

#include <memory>

namespace Structure::TopLayer::Controllers::GuiControllers {

class ScreenState : public CoreLayer::Interfaces::Controllers::GuiControllers::IState,
                    public engine::Trackable,
                    public std::enable_shared_from_this<ScreenState> {
public:
    using IGuiMainController = CoreLayer::Interfaces::Controllers::GuiControllers::IGuiMainController;
    using GuiControlls = CoreLayer::Interfaces::Controllers::GuiControllers::GuiControlls;

    /// Stores the context; states that start on it (initial, starting, playing) enter at once.
    void SetContext(IGuiMainController* context) override;
    /// Enters the state once; later calls do nothing until FinishState.
    void Start() override;
    /// Clears the started flag and leaves the button lists.
    void FinishState() override;

    [[nodiscard]] bool IsStarted() const { return _started; }

protected:
    explicit ScreenState(bool startsOnContext) : startsOnContext_(startsOnContext) {}

    /// The entry: show and hide controls, join the lists that lead out of the state.
    virtual void enter() = 0;
    /// Leave the lists joined by enter().
    virtual void leave() = 0;

    /// A new state with this state's context (which starts the states that start on it).
    template <class S>
    [[nodiscard]] std::shared_ptr<S> newState() const {
        auto state = std::make_shared<S>();
        state->SetContext(_context);
        return state;
    }

    /// Keeps this state alive while one of its handlers replaces it as the current state.
    [[nodiscard]] std::shared_ptr<ScreenState> keepAlive() { return weak_from_this().lock(); }

    IGuiMainController* _context = nullptr;
    bool _started = false;

private:
    bool startsOnContext_;
};

} // namespace Structure::TopLayer::Controllers::GuiControllers
