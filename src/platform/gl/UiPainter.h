#pragma once
// Turns the engine's widgets into batcher geometry: world canvases (health bars facing the
// camera) first, then screen canvases in their drawing order. No GL work here.

#include "engine/Fwd.h"
#include "platform/gl/SceneRenderer.h"
#include "platform/gl/UiBatcher.h"

#include <cstdint>
#include <functional>
#include <string>

namespace platform::gl {

/// The GL texture of a picture resource path ("ui/coin"), or 0 to draw it as plain colour.
using PictureLookup = std::function<std::uint32_t(const std::string&)>;

/// How a widget is drawn now: an image's colour times its button state, and so on.
glm::vec4 widgetColor(const engine::Image& image);

/// Adds every visible widget of the engine's canvases; world canvases only when `scene` has a
/// camera. Returns the number of widgets drawn.
std::size_t paintWidgets(engine::Engine& engine, const SceneFrame& scene, UiBatcher& batcher,
                         const PictureLookup& pictures);

/// Draws one widget into its rectangle (canvas pixels, already placed); `scale` is canvas pixels
/// per reference pixel, for font sizes and corner radii; no text is drawn below `minTextPixels`.
void paintWidget(const engine::Widget& widget, const engine::Rect& r, float scale, UiBatcher& batcher,
                 const PictureLookup& pictures, float minTextPixels = 0);

} // namespace platform::gl
