#include "platform/sdl/SdlServices.h"

#include "engine/Log.h"

#include <SDL.h>

namespace platform::sdl {

bool SdlClipboard::setText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        engine::log().warn("cannot set the clipboard: {}", SDL_GetError());
        return false;
    }
    return true;
}

bool SdlWebLinkOpener::open(const std::string& url) {
    // Only web addresses: the opener would also start local files or other programs' schemes.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        engine::log().warn("not opening '{}': only http and https addresses are opened", url);
        return false;
    }
    if (SDL_OpenURL(url.c_str()) != 0) {
        engine::log().warn("cannot open {}: {}", url, SDL_GetError());
        return false;
    }
    return true;
}

} // namespace platform::sdl
