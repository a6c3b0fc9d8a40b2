#pragma once
// Clipboard and web links through SDL, the desktop counterparts of the phone's share sheet and
// store page.

#include "engine/Services.h"

namespace platform::sdl {

class SdlClipboard : public engine::IClipboard {
public:
    bool setText(const std::string& text) override;
};

class SdlWebLinkOpener : public engine::IWebLinkOpener {
public:
    bool open(const std::string& url) override;
};

} // namespace platform::sdl
