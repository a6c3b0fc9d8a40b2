#pragma once
// A scenery piece: three sections (lists of objects inside the piece) that the scenery scheduler
// shows and hides one at a time, so one piece can take over from another gradually.

#include "Structure/CoreLayer/Interfaces/Objects/IScene.h"

#include "engine/GameObject.h"
#include "engine/Ref.h"

#include <vector>

namespace Structure::ServiceLayer::LandGame::Environment::Objects {

class LandScene : public engine::Component, public virtual CoreLayer::Interfaces::Objects::IScene {
public:
    /// The three sections, set in the editor. Entries that lead nowhere are skipped.
    std::vector<engine::Ref<engine::GameObject>> FirstPart;
    std::vector<engine::Ref<engine::GameObject>> SecondPart;
    std::vector<engine::Ref<engine::GameObject>> ThirdPart;

    void ShowFirstPart() override { setActive(FirstPart, true); }
    void ShowSecondPart() override { setActive(SecondPart, true); }
    void ShowThirdPart() override { setActive(ThirdPart, true); }
    void HideFirstPart() override { setActive(FirstPart, false); }
    void HideSecondPart() override { setActive(SecondPart, false); }
    void HideThirdPart() override { setActive(ThirdPart, false); }

    [[nodiscard]] engine::GameObject* GetGameObject() const override { return &gameObject(); }

    void describe(engine::FieldVisitor& v) override;

private:
    static void setActive(const std::vector<engine::Ref<engine::GameObject>>& part, bool active);
};

} // namespace Structure::ServiceLayer::LandGame::Environment::Objects
