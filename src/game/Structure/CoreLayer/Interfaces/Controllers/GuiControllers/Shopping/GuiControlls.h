#pragma once
// The named controls of the shop screen. Nothing switches controls by these values; they name the
// buttons for tools and tests.

#include <cstdint>

namespace Structure::CoreLayer::Interfaces::Controllers::GuiControllers::Shopping {

enum class GuiControlls : std::int32_t {
    RightBtn = 0,
    LeftBtn = 1,
    BuyBtn = 2,
    SaveBtn = 3,
    BackBtn = 4,
};

} // namespace Structure::CoreLayer::Interfaces::Controllers::GuiControllers::Shopping
