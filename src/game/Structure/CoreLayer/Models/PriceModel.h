#pragma once
// A marker component with no fields and no behaviour.

#include "engine/Fields.h"
#include "engine/GameObject.h"

#include <string>
#include <vector>

namespace Structure::CoreLayer::Models {

class PriceModel : public engine::Component {
public:
    void describe(engine::FieldVisitor& v) override;
};

} // namespace Structure::CoreLayer::Models
