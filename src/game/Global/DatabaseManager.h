#pragma once
// The boot scene's component: fills the loading bar, then hands over to the level scene, whose
// launcher creates and seeds the database.

#include "engine/Fields.h"
#include "engine/GameObject.h"
#include "engine/Ref.h"
#include "engine/Routine.h"
#include "engine/Widgets.h"

class DatabaseManager : public engine::Component {
public:
    /// The loading bar, set in the boot scene.
    engine::Ref<engine::ProgressBar> _LoadingBar;
    /// The same bar, copied from _LoadingBar before the first frame; the routine drives it. Held
    /// by the run state at work (GlobalRunSlot.h).
    static engine::Ref<engine::ProgressBar>& loadingBar();

    /// Points the bar gains per wait, and the wait in seconds of game time.
    static constexpr float kStep = 1.25f;
    static constexpr double kWaitSeconds = 0.005;

    void onStart() override;
    void describe(engine::FieldVisitor& v) override;

private:
    /// Raises the bar by kStep every kWaitSeconds until it is full (80 steps from 1), then loads
    /// "level_1", or "comming soon" when the level scene is not in the build.
    engine::Routine StartGameRoutine();

    // Mirrors the bar, so a boot scene without one still starts the game on time.
    float _value = 0;
    [[nodiscard]] float barValue() const;
    void setBarValue(float value);
};
