/*
 * Drives the boot scene: a routine raises a progress value in small steps and, once it reaches
 * 100, loads the next scene. Progress is read from the bar when there is one and from the
 * component's own copy otherwise, so both are written on each step.
 */
#include "Global/DatabaseManager.h"

#include "Global/GlobalRunSlot.h"

#include "engine/Engine.h"
#include "engine/Log.h"
#include "engine/Registry.h"

#include <algorithm>

engine::Ref<engine::ProgressBar>& DatabaseManager::loadingBar() {
    return GlobalRunSlot::atWork().loadingBar;
}

void DatabaseManager::onStart() {
    // Comes before setBarValue, which reaches the bar through this shared reference.
    loadingBar() = _LoadingBar;
    if (!loadingBar())
        engine::log().error("DatabaseManager on '{}': _LoadingBar is not set; booting without a bar",
                            gameObject().path());
    setBarValue(1);
    startRoutine(StartGameRoutine());
}

float DatabaseManager::barValue() const {
    const engine::Ref<engine::ProgressBar>& bar = loadingBar();
    return bar ? bar->value() : _value;
}

void DatabaseManager::setBarValue(float value) {
    // From 1, 79 steps give 99.75 and the 80th would give 101, which is stored as 100.
    _value = std::clamp(value, 0.0f, 100.0f);
    if (const engine::Ref<engine::ProgressBar>& bar = loadingBar()) bar->setValue(value);
}

engine::Routine DatabaseManager::StartGameRoutine() {
    while (barValue() < 100) {
        setBarValue(barValue() + kStep);
        co_await engine::WaitForSeconds{kWaitSeconds};
    }
    engine::Engine& e = engine();
    e.loadScene(e.canLoadScene("level_1") ? "level_1" : "comming soon");
}

void DatabaseManager::describe(engine::FieldVisitor& v) {
    v.field("_LoadingBar", _LoadingBar);
}

void registerDatabaseManager(engine::ComponentRegistry& types) {
    types.add<DatabaseManager>("DatabaseManager");
}
