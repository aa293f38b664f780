// Pictures painted the first time they show rather than when they are made: a texture handed out
// empty, with the work that fills in its size and pixels. The UI paints the waiting textures its
// draw list uses as it builds the list, so they are whole in the first frame that shows them;
// other users (a material's texture, a reader of pixels) call PaintIfWaiting first.
#pragma once

#include <functional>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Texture.h"
#include "engine/ui/Sprite.h"

namespace vantor {

class DrawList;

namespace ShownPictures {

// An empty texture that `paint` fills in (Reinitialize, pixels, Apply) when it is first shown.
std::shared_ptr<Texture> PaintLater(std::function<void(Texture&)> paint);
// A sprite of `width` x `height` whose texture `paint` fills in when it is first shown.
std::shared_ptr<Sprite> SpriteLater(int width, int height, std::function<void(Texture&)> paint, const std::string& name);
// A PNG or JPEG picture as a sprite of its size, its pixels decoded when it is first shown; null
// when the bytes do not begin as a picture of an accepted size (the caller says so). Should the
// rest not decode, the picture shows as transparent, with a log line.
std::shared_ptr<Sprite> DecodeLater(std::vector<uint8_t> bytes, const std::string& name);
// Whether `texture` is still waiting for its picture.
bool IsWaiting(const Texture* texture);
// Paints `texture` now if it is waiting; true when it was.
bool PaintIfWaiting(const Texture* texture);
// Whether any texture waits (a quick test before looking through a frame's textures).
bool AnyWaiting();
// Paints the waiting textures `list` draws.
void PaintDrawn(const DrawList& list);

}  // namespace ShownPictures

}  // namespace vantor
