/*
 * Shows on the two rewarded-video buttons whether a video can be played now. Each update reads the
 * buttons from the model on the same object, asks the advertising service once, and passes the
 * answer to both. A look per button remembers its authored colour and the state last applied.
 */
#include "Structure/TopLayer/Controllers/GuiControllers/GuiAdButtonsController.h"

#include "engine/Registry.h"
#include "engine/Services.h"

namespace Structure::TopLayer::Controllers::GuiControllers {

void registerGuiAdButtonsController(engine::ComponentRegistry& types) {
    types.add<GuiAdButtonsController>("GuiAdButtonsController");
}

void GuiAdButtonsController::describe(engine::FieldVisitor& v) {
    v.field("RewardedPlacement", RewardedPlacement);
    v.field("WaitingColor", WaitingColor);
}

bool GuiAdButtonsController::VideoReady() const {
    const engine::IAdvertisingService* ads = services().ads.get();
    // With no service, or one not yet initialized, the buttons count as waiting.
    return ads != nullptr && ads->isInitialized() && ads->isReady(RewardedPlacement);
}

// Tells the state last applied, not the service's current one; a button that neither look holds is
// not waiting.
bool GuiAdButtonsController::Waiting(const engine::Button& button) const {
    for (const Look& look : _looks)
        if (look.button.get() == &button) return look.waiting;
    return false;
}

void GuiAdButtonsController::apply(Look& look, const engine::Ref<engine::Button>& button, bool waiting) {
    engine::Button* b = button.get();
    // A hidden button keeps its old look and is brought up to date by the first update that finds
    // it shown.
    if (b == nullptr || !b->gameObject().activeInHierarchy()) return;
    if (look.button.get() != b) {
        look.button = button;
        // Taken before any tint, so that the waiting colour is never recorded as the authored one.
        look.authored = b->color;
        look.waiting = false;
    }
    if (look.waiting == waiting) return;
    look.waiting = waiting;
    b->color = waiting ? WaitingColor : look.authored;
    if (engine::GameObject* badge = b->gameObject().find(kWaitingChild)) badge->setActive(waiting);
}

void GuiAdButtonsController::onUpdate() {
    const auto* model = gameObject().getComponent<CoreLayer::Models::GuiModel>();
    if (model == nullptr) return;
    const bool anyShown = (model->AdReviveBtn && model->AdReviveBtn->gameObject().activeInHierarchy()) ||
                          (model->AdBtnGift && model->AdBtnGift->gameObject().activeInHierarchy());
    if (!anyShown) return;
    const bool waiting = !VideoReady();
    apply(_looks[0], model->AdReviveBtn, waiting);
    apply(_looks[1], model->AdBtnGift, waiting);
}

} // namespace Structure::TopLayer::Controllers::GuiControllers
