#pragma once
// Authored settings under the shared resource path; fills the settings row when it is missing.

#include "engine/Fields.h"
#include "engine/GameObject.h"

#include <string>
#include <vector>

namespace Structure::CoreLayer::Models {

class SettingsModel : public engine::Component {
public:
    int Id = 0;
    int AudioVolume = 0;
    bool AdsRemoved = false;
    int DiamondCounter = 0;
    int CoinsCounter = 0;
    int MainGameTypeId = 0;

    void describe(engine::FieldVisitor& v) override;
    /// Refuses a starting coin count below 0.
    void checkContent(engine::ContentCheck& check) const override;
};

} // namespace Structure::CoreLayer::Models
