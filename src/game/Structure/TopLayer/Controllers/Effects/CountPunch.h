#pragma once
// A text that jumps a little every time it changes (a counter counting up), settling back to its
// authored size within `seconds` of real time.

#include "engine/GameObject.h"

#include <string>

namespace Structure::TopLayer::Controllers::Effects {

class CountPunch : public engine::Component {
public:
    float scale = 1.22f;
    float seconds = 0.14f;

    void describe(engine::FieldVisitor& v) override;
    void onCreate() override;
    void onLateUpdate() override;

private:
    std::string _last;
    float _size = 0;
    double _elapsed = 1e9;
};

} // namespace Structure::TopLayer::Controllers::Effects
